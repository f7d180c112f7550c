#!/usr/bin/env bash
# Runs clang-tidy (the repo's .clang-tidy) over every source of the debug
# build. Slow (minutes), so it is a separate command, not part of the tests.
#   ./scripts/tidy.sh [path-regex]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
lintas_install_deps clang-tidy
cmake --preset debug >/dev/null
jobs="${LINTAS_JOBS:-$(nproc)}"
out=$(run-clang-tidy -p build/debug -j "$jobs" -quiet "${1:-engine/|game/|content/|app/|tools/|tests/|bench/}" 2>&1 || true)
findings=$(grep -E '(warning|error):' <<<"$out" | sort -u || true)
if [ -n "$findings" ]; then
  echo "$findings"
  echo "lintas: clang-tidy found $(wc -l <<<"$findings") problem(s)" >&2
  exit 1
fi
echo "lintas: clang-tidy found nothing"
