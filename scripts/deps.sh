#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, only
# those that are missing. Sourced by play.sh and test.sh. (libcurl joins the
# list with the network code that uses it.) fonts-dejavu-core is read at
# build time only: its fonts are copied into the game's own data.
set -euo pipefail

LINTAS_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libbullet-dev libopenal-dev libglm-dev nlohmann-json3-dev libstb-dev
  libsqlite3-dev libfreetype-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libcurl4-openssl-dev libcpp-httplib-dev libpq-dev postgresql openssl fonts-dejavu-core
  googletest libgmock-dev libbenchmark-dev
)

lintas_missing_packages() {
  local missing=()
  for p in "${LINTAS_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

lintas_install_deps() {
  local missing
  missing=$(lintas_missing_packages "$@")
  if [ -z "$missing" ]; then
    echo "lintas: all system packages are present"
    return 0
  fi
  echo "lintas: installing system packages: $missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then sudo="sudo"; else
      echo "lintas: need root (or sudo) to install: $missing" >&2; return 1
    fi
  fi
  if ! $sudo apt-get update -qq; then
    echo "lintas: apt-get update failed; check the network or the apt sources" >&2; return 1
  fi
  # shellcheck disable=SC2086
  if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing; then
    echo "lintas: installing packages failed: $missing" >&2; return 1
  fi
}
