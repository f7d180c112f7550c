#!/usr/bin/env bash
# Builds the game and its tools optimised and starts the game; arguments go
# to the game (./scripts/play.sh --fullscreen). The programs are then in
# build/release/app/lintas, build/release/tools/map-check/lintas-map-check
# and build/release/tools/sound-render/lintas-sound-render.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
lintas_install_deps
echo "lintas: configuring and building (release)"
cmake --preset release >/dev/null
cmake --build --preset release -j "${LINTAS_JOBS:-$(nproc)}" --target lintas lintas-map-check lintas-sound-render
echo "lintas: starting the game"
exec ./build/release/app/lintas "$@"
