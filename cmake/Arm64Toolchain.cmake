# Cross-compiling for ARM64 Linux with Debian's cross compiler against a
# sysroot of Debian's :arm64 packages (scripts/arm64.sh makes both).
# Tests run through qemu-user: CTest and test discovery start every test
# executable through the emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

# The compiler checks' own projects read this file again: hand them the sysroot.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LINTAS_ARM64_SYSROOT)
if(NOT LINTAS_ARM64_SYSROOT)
  message(FATAL_ERROR "LINTAS_ARM64_SYSROOT names the ARM64 sysroot (scripts/arm64.sh makes it)")
endif()
set(CMAKE_SYSROOT ${LINTAS_ARM64_SYSROOT})
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${LINTAS_ARM64_SYSROOT})

# Libraries and headers from the sysroot only; programs from the host.
set(CMAKE_FIND_ROOT_PATH ${LINTAS_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${LINTAS_ARM64_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    ${LINTAS_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${LINTAS_ARM64_SYSROOT}/usr/share/pkgconfig)
# The sysroot's libraries find each other at link time as they will at run time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${LINTAS_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,-rpath-link,${LINTAS_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
