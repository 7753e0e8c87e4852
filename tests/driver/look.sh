#!/bin/sh
# `look` lists what a press reaches, with where to press it, what shows below it and the pointers on it;
# `tree` marks what a clip carries on its way as moving; `clock` prints the game's date and time, which a
# skip moves on.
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
# The tree marks the guide's panel, and her name on it, as moving while the panel slides in, and only then.
if [ "$(printf '%s\n' "$out" | grep -c '^  DialogPanel .* (moving)$')" -ne 1 ] ||
    ! printf '%s\n' "$out" | grep -q '^    Name .* (moving) "Bramble"$' ||
    [ "$(printf '%s\n' "$out" | grep -c '^  DialogPanel ')" -ne 2 ]; then
    echo "The tree does not mark the guide's panel as moving as it slides in, and only then:"
    printf '%s\n' "$out" | grep '^ *[A-Z][A-Za-z]* [0-9]' | head -20
    status=1
fi
# The clock has passed noon of the first day by the seconds that the script played.
clock=$(printf '%s\n' "$out" | tail -1)
if [ "$clock" -lt 1767787200 ] || [ "$clock" -gt 1767787500 ]; then
    echo "The clock reads $clock"
    status=1
fi
[ $status -eq 0 ] || printf '%s\n' "$out" | grep '^{' | head -40
exit $status
