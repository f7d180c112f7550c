#!/usr/bin/env bash
# How long the way into a drive takes, as a player sees it: starts the game
# in a real window on a virtual display (Xvfb), waits for the lobby, clicks
# DRIVE, waits for the city and prints the scene lines of the log ("scene
# "Home" in at 1.30 s"). Each loading screen waits 1.2 s of game time
# first; the rest is work. The runs share one fresh data folder: the first
# is a first start (an empty asset cache), the others read what it cached.
#
#   scripts/startup-times.sh [GAME] [RUNS]      e.g. taskset -c 0,1 scripts/startup-times.sh
#
# GAME defaults to build/release/app/lintas. The lobby's DRIVE button is
# clicked where a 1280 x 720 window has it.
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release/app/lintas}"
runs="${2:-3}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for ((run = 1; run <= runs; ++run)); do
    rm -rf "$data/logs"
    xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
        game="$1"; data="$2"; log="$data/logs/lintas.log"
        "$game" --data-dir "$data" --mute --width 1280 --height 720 >/dev/null 2>&1 &
        pid=$!
        wait_for() { for _ in $(seq 1 600); do grep -q "$1" "$log" 2>/dev/null && return 0; sleep 0.05; done; return 1; }
        wait_for "scene \"Home\" in at" && sleep 0.5
        xdotool mousemove 1120 397 click 1
        wait_for "scene \"Essential\" in at" && sleep 0.2
        wait_for "city .* in at\|scene \"\(Jakarta\|Bandung\)\" in at" || true
        sleep 0.3
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    ' _ "$game" "$data"
    echo "run $run:"
    grep -o 'scene "[^"]*" in at [0-9.]* s' "$data/logs/lintas.log" | sed 's/^/  /'
done
