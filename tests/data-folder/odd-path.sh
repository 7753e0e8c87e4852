#!/bin/sh
# A data folder whose path has spaces and letters beyond ASCII works for the driver and for the game
# itself: the driver plays a game there and closes it, the game in a window on a virtual display goes on
# with it and is closed as a desktop closes it, and the driver then finds the game further on.
drive=$1
game=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/await.sh"
scratch=$(mktemp -d)
# A test that fails on the way leaves nothing running.
trap 'kill ${player:-} ${xvfb:-} 2>/dev/null; rm -rf "$scratch"' EXIT
folder="$scratch/Saved Games ñandú/Ωμέγα 池塘"

fail() {
    echo "$1"
    exit 1
}

before=$("$drive" --data-dir "$folder" "$here/played.play" | tail -1) || fail "The driver could not play in $folder"
[ -f "$folder/localSaveData.json" ] || fail "Nothing was saved in $folder"

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
await 120 "the virtual display" test -s "$scratch/display" || fail "Xvfb did not start"
REEDMERE_LOG=1 DISPLAY=":$(cat "$scratch/display")" "$game" --data-dir "$folder" > "$scratch/game.log" 2>&1 &
player=$!
in_pond() {
    grep -q "Starting Persistence Loop" "$scratch/game.log" || ! kill -0 "$player" 2>/dev/null
}
await 400 "the game to reach the pond" in_pond || fail "The game did not reach the pond: $(tail -5 "$scratch/game.log")"
# It plays on for a moment, which the save that it makes as it closes counts as time played.
sleep 2
# As a desktop asks a program to close.
kill -TERM "$player"
wait "$player"
status=$?
player=
kill "$xvfb"
wait "$xvfb" 2>/dev/null
xvfb=
[ $status -eq 0 ] || fail "The game ended with $status in $folder: $(tail -5 "$scratch/game.log")"
grep -q "cannot be used\|already running" "$scratch/game.log" && fail "The game refused $folder: $(cat "$scratch/game.log")"

after=$("$drive" --data-dir "$folder" "$here/returned.play" | tail -1) || fail "The driver could not come back to $folder"
[ "$after" -gt "$before" ] || fail "The game in a window did not play on in $folder ($before s, then $after s)"
