#!/usr/bin/env bash
# Builds the debug configuration (sanitizers on) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
lintas_install_deps xvfb xauth clang-format
echo "lintas: checking the formatting"
./scripts/format.sh
# LINTAS_JOBS caps the parallel jobs on a shared machine.
jobs=${LINTAS_JOBS:-$(nproc)}
echo "lintas: configuring and building the tests (debug, sanitizers)"
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
echo "lintas: running the tests"
# The test preset turns LeakSanitizer on with tests/lsan.supp (libraries
# outside the project only); ASAN_OPTIONS and LSAN_OPTIONS from the caller
# come after the preset's and win over them.
ctest --preset debug -j "$jobs"
