#!/bin/sh
# `look` lists what a press reaches, with where to press it, what shows below it and the pointers on it;
# `clock` prints the game's date and time, which a skip moves on.
drive=$1
here=$(dirname "$0")
out=$("$drive" "$here/look.play" --seed 1) || { printf '%s\n' "$out" | tail -20; exit 1; }
status=0
for expected in \
    '{"path":"MapView/Placed/EggSlotEntity118","at":"640,361","shows":["Collider","Nest","Shape",' \
    '"path":"MapView/Fish/Fish","target":"MapView/Fish/Fish[2]"' \
    '"shows":["Collider","Look","Stage1"],"pointed":["TapHint"]}' \
    '{"path":"XPView/XPLevelBar","at":"1000,50","text":"1",'; do
    if ! printf '%s\n' "$out" | grep -qF -- "$expected"; then
        echo "Not listed: $expected"
        status=1
    fi
done
# The clock has passed noon of the first day by the seconds that the script played.
clock=$(printf '%s\n' "$out" | tail -1)
if [ "$clock" -lt 1767787200 ] || [ "$clock" -gt 1767787500 ]; then
    echo "The clock reads $clock"
    status=1
fi
[ $status -eq 0 ] || printf '%s\n' "$out" | grep '^{' | head -40
exit $status
