#!/usr/bin/env bash
# Builds the debug configuration (sanitizers on) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
lintas_install_deps xvfb xauth
echo "lintas: configuring and building the tests (debug, sanitizers)"
cmake --preset debug >/dev/null
cmake --build --preset debug
echo "lintas: running the tests"
# Mesa and SDL keep allocations LeakSanitizer cannot attribute; leaks are
# checked by the suites that opt in, not globally.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
jobs=$(nproc)
ctest --preset debug -j "$jobs"
