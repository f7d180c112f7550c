# Shared flags and helpers for every target of the project.

add_library(lintas_flags INTERFACE)
target_compile_options(lintas_flags INTERFACE -Wall -Wextra -Wpedantic)
if(LINTAS_WERROR)
  target_compile_options(lintas_flags INTERFACE -Werror)
endif()
if(LINTAS_SANITIZE)
  target_compile_options(lintas_flags INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(lintas_flags INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# lintas_library(NAME <target> SOURCES ... DEPS ...)
# Declares one engine/game/content library and records it so that the
# benchmark executable and the app can link every library that exists.
#
# Each library sees only its own folder and those of the libraries it links:
# its include root is a directory in the build tree holding one link,
# <root>/engine/core -> the source folder, so that "engine/core/Log.h"
# resolves and "game/..." does not. Linking a library adds its root, which
# makes the layers a compile error rather than a convention.
function(lintas_library)
  cmake_parse_arguments(L "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_library(${L_NAME} STATIC ${L_SOURCES})
  target_link_libraries(${L_NAME} PUBLIC lintas_flags ${L_DEPS})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include-roots/${L_NAME})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${L_NAME} PUBLIC ${root})
  set_property(GLOBAL APPEND PROPERTY LINTAS_LIBRARIES ${L_NAME})
endfunction()

# lintas_test_suite(<name> LIBS ...): one test executable from every .cpp of
# the calling folder, each test case registered with CTest on its own so
# that ctest -j spreads them across cores.
function(lintas_test_suite name)
  cmake_parse_arguments(T "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # Every test process keeps its saves in a data home of its own, and loads
  # scenes at the same pace on any machine.
  add_executable(test_${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/testkit/PrivateDataHome.cpp
                 ${PROJECT_SOURCE_DIR}/tests/testkit/RepeatableLoads.cpp)
  target_link_libraries(test_${name} PRIVATE lintas_flags lintas_testkit ${T_LIBS} GTest::gmock GTest::gtest_main)
  # The staged maps and fonts, which the tests read through LINTAS_ASSET_DIR.
  add_dependencies(test_${name} lintas_data)
  if(LINTAS_SANITIZE)
    # Libraries stay loaded until exit, so that LeakSanitizer can name them.
    target_sources(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/testkit/KeepLibrariesLoaded.cpp)
    target_link_options(test_${name} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
  endif()
  include(GoogleTest)
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST)
  # Labels and environment are set by a script run after discovery:
  # gtest_discover_tests hands its PROPERTIES on as one flat list, which
  # splits list values (the environment kept only its first variable).
  set(properties ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_properties.cmake)
  file(WRITE ${properties} "if(test_${name}_TESTS)
  set_tests_properties(\${test_${name}_TESTS} PROPERTIES
    LABELS [==[${name};${T_LABELS}]==]
    ENVIRONMENT [==[LINTAS_TEST_OUTPUT=${PROJECT_BINARY_DIR}/test-output;LINTAS_ASSET_DIR=${LINTAS_STAGED_DATA};SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${properties})
endfunction()

# lintas_long_run(<name> SUITE <suite> LABEL <label> [FILTER <gtest filter>] [ENV VAR=VALUE...]):
# the suite's executable once more, run for longer than CI can give it. It
# is labelled "long" and <label>; the test preset "debug" (what CI runs)
# leaves "long" out, and `ctest --preset long` runs only those.
function(lintas_long_run name)
  cmake_parse_arguments(R "" "SUITE;LABEL;FILTER" "ENV" ${ARGN})
  set(args)
  if(R_FILTER)
    set(args --gtest_filter=${R_FILTER})
  endif()
  add_test(NAME ${name} COMMAND test_${R_SUITE} ${args})
  set_tests_properties(${name} PROPERTIES LABELS "long;${R_LABEL}" TIMEOUT 14400
    ENVIRONMENT "${R_ENV};LINTAS_TEST_OUTPUT=${PROJECT_BINARY_DIR}/test-output;LINTAS_ASSET_DIR=${LINTAS_STAGED_DATA};SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null")
endfunction()
