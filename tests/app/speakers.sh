#!/bin/sh
# The game in a window opens the speakers once and plays through them, then closes as a desktop closes it.
# A sound device that writes what it hears to a file stands in for the speakers of a player's computer.
game=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "$1"
    exit 1
}

printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$scratch/speakers.wav" > "$scratch/alsoft.conf"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
ALSOFT_CONF="$scratch/alsoft.conf" DISPLAY=":$(cat "$scratch/display")" "$game" --data-dir "$scratch/data" \
    > "$scratch/game.log" 2>&1 &
player=$!
sleep 15
kill -TERM "$player"
wait "$player"
status=$?
kill "$xvfb"
wait "$xvfb" 2>/dev/null
[ $status -eq 0 ] || fail "The game ended with $status: $(tail -5 "$scratch/game.log")"
grep -q "sound device" "$scratch/game.log" && fail "The game refused its speakers: $(cat "$scratch/game.log")"
# A second of stereo sound is some 170 kB; the header alone is 68 bytes.
played=$(stat -c %s "$scratch/speakers.wav" 2>/dev/null || echo 0)
[ "$played" -gt 200000 ] || fail "Nothing reached the speakers ($played bytes)"
