# The game's data, staged in the build tree as it is installed, so that a
# game run from the build finds it the way an installed one does: one level
# above its executable's folder, under share/lintas (build/<preset>/app/lintas
# beside build/<preset>/share/lintas, <prefix>/bin/lintas beside
# <prefix>/share/lintas). Tests point LINTAS_ASSET_DIR at the staged tree.
#
#   share/lintas/maps/*.json     the city maps (content/maps)
#   share/lintas/fonts/*.ttf     DejaVu Sans, copied from Debian's fonts-dejavu-core
#   share/lintas/icons/NxN/      the game's icon (tools/icon-render)

include(GNUInstallDirs)
set(LINTAS_STAGED_DATA ${PROJECT_BINARY_DIR}/share/lintas)

# The font travels with the game: taken from the package at build time, never
# looked for in a system folder when the game runs.
set(LINTAS_FONT_PACKAGE_DIR /usr/share/fonts/truetype/dejavu CACHE PATH
    "Where the DejaVu fonts are copied from (Debian's fonts-dejavu-core)")
set(lintas_data_files)
macro(lintas_stage source destination)
  add_custom_command(OUTPUT ${LINTAS_STAGED_DATA}/${destination}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${LINTAS_STAGED_DATA}/${destination}
    DEPENDS ${source}
    COMMENT "Staging ${destination}"
    VERBATIM)
  list(APPEND lintas_data_files ${LINTAS_STAGED_DATA}/${destination})
endmacro()

foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${LINTAS_FONT_PACKAGE_DIR}/${font})
    message(FATAL_ERROR "${LINTAS_FONT_PACKAGE_DIR}/${font} is missing: install fonts-dejavu-core "
                        "(scripts/deps.sh does) or set LINTAS_FONT_PACKAGE_DIR")
  endif()
  lintas_stage(${LINTAS_FONT_PACKAGE_DIR}/${font} fonts/${font})
endforeach()
# The fonts' licence goes with them.
if(EXISTS /usr/share/doc/fonts-dejavu-core/copyright)
  lintas_stage(/usr/share/doc/fonts-dejavu-core/copyright fonts/DejaVu-copyright.txt)
endif()

file(GLOB lintas_maps CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/maps/*.json)
foreach(map ${lintas_maps})
  get_filename_component(name ${map} NAME)
  lintas_stage(${map} maps/${name})
endforeach()

add_custom_target(lintas_data ALL DEPENDS ${lintas_data_files})
