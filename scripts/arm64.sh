#!/usr/bin/env bash
# Cross-builds the game and its tests for ARM64 (a phone's processor) and
# runs the tests under qemu-user, with Mesa's software GL of the same
# architecture. Not part of CI: the build alone takes longer than a CI run
# can spare on two cores.
#
#   ./scripts/arm64.sh              sysroot, build, every test
#   ./scripts/arm64.sh -R Config    ... only the tests ctest -R picks
#
# The ARM64 libraries are Debian's own :arm64 packages, unpacked into a
# sysroot under build/arm64/ by a private apt (its own lists, its own empty
# package database) instead of installed with dpkg's multiarch: several of
# our -dev packages cannot be installed for two architectures at once, and
# apt would take the desktop's away to make room. Nothing outside build/
# changes but the two host packages below.
#
# LINTAS_JOBS caps the build's parallel jobs (3 by default, the machine is shared).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
lintas_install_deps crossbuild-essential-arm64 qemu-user

root=$PWD
work=$root/build/arm64
sysroot=$work/sysroot
build=$work/build
jobs=${LINTAS_JOBS:-3}

# The same libraries as scripts/deps.sh, the ARM64 builds of them, and
# Mesa's software drivers for the offscreen device.
packages=(
  libc6-dev libstdc++-12-dev
  libsdl2-dev libbullet-dev libopenal-dev libglm-dev nlohmann-json3-dev libstb-dev
  libsqlite3-dev libfreetype-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libcurl4-openssl-dev libcpp-httplib-dev libpq-dev libssl-dev libgtest-dev libgmock-dev
)

make_sysroot() {
  local apt=$work/apt stamp=$sysroot/.lintas-packages
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${packages[*]}" ]; then return 0; fi
  echo "lintas: making the ARM64 sysroot in $sysroot"
  rm -rf "$sysroot" "$apt"
  mkdir -p "$apt"/{lists/partial,archives/partial,sources.list.d,preferences.d} "$sysroot"
  : >"$apt/status"
  # Debian's own archive only, as the host's apt names it.
  cp /etc/apt/sources.list.d/debian.sources "$apt/sources.list.d/"
  local opts=(
    -o APT::Architecture=arm64 -o APT::Architectures::=arm64
    -o Dir::State="$apt" -o Dir::State::Lists="$apt/lists" -o Dir::State::status="$apt/status"
    -o Dir::Cache="$apt" -o Dir::Cache::Archives="$apt/archives"
    -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/sources.list.d"
    -o Dir::Etc::Preferences=/dev/null -o Dir::Etc::PreferencesParts="$apt/preferences.d"
    -o Debug::NoLocking=1 -o APT::Install-Recommends=0 -o APT::Sandbox::User=root
  )
  apt-get "${opts[@]}" -qq update
  apt-get "${opts[@]}" -qq -y --download-only install "${packages[@]}"
  for deb in "$apt"/archives/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
  done
  # Debian has merged /lib into /usr/lib; the packages still ship some
  # files under /lib.
  for dir in lib bin sbin; do
    if [ -d "$sysroot/$dir" ] && [ ! -L "$sysroot/$dir" ]; then
      mkdir -p "$sysroot/usr/$dir"
      cp -a "$sysroot/$dir/." "$sysroot/usr/$dir/"
      rm -rf "${sysroot:?}/$dir"
    fi
    ln -sfn "usr/$dir" "$sysroot/$dir"
  done
  # Links that name an absolute path would lead into the host's own
  # libraries: point them inside the sysroot.
  find "$sysroot" -type l -lname '/*' | while read -r link; do
    ln -sfn "$sysroot$(readlink "$link")" "$link"
  done
  echo "${packages[*]}" >"$stamp"
}

make_sysroot

echo "lintas: configuring and building for ARM64"
# Optimised like the release build, and like it without -Werror: GCC 12's
# -O2 warns falsely about std::string's copies (-Wrestrict) on ARM64.
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/Arm64Toolchain.cmake" -DLINTAS_ARM64_SYSROOT="$sysroot" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINTAS_BUILD_TESTS=ON -DLINTAS_BUILD_BENCH=OFF \
  -DLINTAS_WERROR=OFF >/dev/null
cmake --build "$build" -j "$jobs"

echo "lintas: running the tests under qemu-aarch64"
# Mesa's software renderer of the sysroot draws the offscreen tests (qemu
# finds /usr/share/glvnd and the drivers inside the sysroot first):
# softpipe, since llvmpipe's code generation hangs under the emulator.
export QEMU_LD_PREFIX=$sysroot
export GALLIUM_DRIVER=softpipe
# Tests that start the game or a tool themselves start it through qemu too.
export LINTAS_TEST_EMULATOR=qemu-aarch64
# The emulator is several times slower than the machine: more time per test.
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 1800 "$@"
