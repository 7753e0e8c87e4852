#!/bin/sh
# The game in a window opens the speakers once and plays through them, then closes as a desktop closes it.
# A sound device that writes what it hears to a file stands in for the speakers of a player's computer.
game=$1
. "$(dirname "$0")/../support/await.sh"
scratch=$(mktemp -d)
# A test that fails on the way leaves nothing running.
trap 'kill ${player:-} ${xvfb:-} 2>/dev/null; rm -rf "$scratch"' EXIT

fail() {
    echo "$1"
    exit 1
}

printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$scratch/speakers.wav" > "$scratch/alsoft.conf"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
await 120 "the virtual display" test -s "$scratch/display" || fail "Xvfb did not start"
ALSOFT_CONF="$scratch/alsoft.conf" DISPLAY=":$(cat "$scratch/display")" "$game" --data-dir "$scratch/data" \
    > "$scratch/game.log" 2>&1 &
player=$!
# A second of stereo sound is some 170 kB; the header alone is 68 bytes.
heard() {
    [ "$(stat -c %s "$scratch/speakers.wav" 2>/dev/null || echo 0)" -gt 200000 ] || ! kill -0 "$player" 2>/dev/null
}
await 240 "a second of sound" heard
kill -TERM "$player"
wait "$player"
status=$?
player=
kill "$xvfb"
wait "$xvfb" 2>/dev/null
xvfb=
[ $status -eq 0 ] || fail "The game ended with $status: $(tail -5 "$scratch/game.log")"
grep -q "sound device" "$scratch/game.log" && fail "The game refused its speakers: $(cat "$scratch/game.log")"
played=$(stat -c %s "$scratch/speakers.wav" 2>/dev/null || echo 0)
[ "$played" -gt 200000 ] || fail "Nothing reached the speakers ($played bytes)"
