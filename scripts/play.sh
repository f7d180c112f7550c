#!/usr/bin/env bash
# Builds the game optimised and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
lintas_install_deps
echo "lintas: configuring and building (release)"
cmake --preset release >/dev/null
cmake --build --preset release --target lintas
echo "lintas: starting the game"
exec ./build/release/app/lintas "$@"
