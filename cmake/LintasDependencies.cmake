# Every third-party library, declared once at the top so that each target
# names what it uses and nothing comes from the system include path by
# accident. All are Debian packages (scripts/deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
# stb has no CMake package; its pkg-config file names /usr/include/stb, so
# sources include <stb_image.h> through this target. Headers only: the
# renderer compiles the parts it uses itself (engine/render/StbCodec.cpp),
# so the game does not need Debian's libstb at run time.
pkg_check_modules(STB REQUIRED stb)
add_library(lintas_stb INTERFACE)
target_include_directories(lintas_stb SYSTEM INTERFACE ${STB_INCLUDE_DIRS})
add_library(lintas::stb ALIAS lintas_stb)
