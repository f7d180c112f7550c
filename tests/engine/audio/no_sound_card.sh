#!/bin/sh
# Without a sound card lintas says so in one line of its own, with nothing
# from ALSA or OpenAL before it, and plays on unheard; with a card it uses
# it and says nothing. ALSA reads a made-up configuration from HOME and
# OpenAL tries its ALSA backend alone, so the machine's own sound setup
# plays no part: the "card" is ALSA's null device.
lintas=$1
work=$2
mkdir -p "$work/none" "$work/card"
printf 'pcm.!default { type plug slave.pcm "lintas_no_such_card" }\n' >"$work/none/.asoundrc"
printf 'pcm.!default { type null }\n' >"$work/card/.asoundrc"
run() {
    HOME=$1 ALSOFT_DRIVERS=alsa $LINTAS_TEST_EMULATOR "$lintas" --headless --frames 5 --data-dir "$work/data" 2>&1 >/dev/null
}
none=$(run "$work/none")
code=$?
card=$(run "$work/card")
lines=$(printf '%s\n' "$none" | grep -c .)
echo "no card: exit $code, $lines line(s): $none"
echo "a card: ${card:-(nothing said)}"
[ "$code" -eq 0 ] && [ "$lines" -eq 1 ] && printf '%s' "$none" | grep -q "no sound device" && [ -z "$card" ]
