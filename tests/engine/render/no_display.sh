#!/bin/sh
# Started with no display, lintas must say so in one line that names
# --offscreen, and exit with code 3 instead of crashing.
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
err=$($LINTAS_TEST_EMULATOR "$1" --frames 1 --data-dir "$2" --mute 2>&1 >/dev/null)
code=$?
lines=$(printf '%s\n' "$err" | grep -c .)
echo "exit $code, $lines line(s): $err"
[ "$code" -eq 3 ] && [ "$lines" -eq 1 ] && printf '%s' "$err" | grep -q -- "--offscreen"
