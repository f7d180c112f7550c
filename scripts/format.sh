#!/usr/bin/env bash
# Checks (or with --fix, applies) the repo's .clang-format on every C++
# source. The test command runs the check, so an unformatted file fails CI.
#   ./scripts/format.sh          list the files that differ, exit 1 if any
#   ./scripts/format.sh --fix    format them in place
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ ${#bad[@]} -gt 0 ]; then
  printf '  %s\n' "${bad[@]}"
  echo "lintas: ${#bad[@]} file(s) are not formatted; run ./scripts/format.sh --fix" >&2
  exit 1
fi
echo "lintas: every source is formatted"
