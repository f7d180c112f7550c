# What `cmake --install` puts under the prefix:
#   bin/lintas, bin/lintas-map-check, bin/lintas-sound-render
#   share/lintas/...                          the staged data (cmake/LintasAssets.cmake)
#   share/applications/lintas.desktop         the desktop's menu entry
#   share/icons/hicolor/<N>x<N>/apps/lintas.png  the icon, 16 to 256 px
# The installed game finds its data from its own place (bin/../share/lintas),
# so it runs from any directory and the prefix can be moved whole.
foreach(program lintas lintas-map-check lintas-sound-render)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(DIRECTORY ${LINTAS_STAGED_DATA}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lintas)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintas.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(TARGET lintas_icons)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/share/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()
