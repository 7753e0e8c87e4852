#!/bin/sh
# The slip counter finds each kind of slip in a tree that shows it, and nothing in trees where the same things
# lie as they may: under a popup, a reward on its way to the HUD, a pot that a panel's edge only touches, a
# pot in a room still veiled, the guide's name cut by the foot of the screen as her panel slides in, an egg
# of a new species, with its rays but not yet ready, while the hint of a ready egg points off the screen. A panel
# of the pond's own things, which closes at a press beside it, leaves the pond to be counted. A grown fish wholly
# under the guide's panel counts as covered, but not as one that shows while the hint's arrow shows the way, nor
# does one that fades out as it is released while the arrow shows the way to another. A
# gift beside the offer's badge lies within the icon's rectangle, which holds the timer reaching out below it,
# but is covered only by what the icon draws: under the timer, not beside the badge.
python=${1:-python3}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$here/slips/." "$work/"
out=$("$python" "$here/../../tools/count-slips" -l "$work/1024x768-faults" "$work/1024x768-clear") || {
    printf '%s\n' "$out"
    exit 1
}
status=0
for expected in \
    "001 gate covered: gate RoomGate at 486,172 under the guide's panel" \
    "001 panel over HUD: the guide's panel over ShelfButton" \
    "002 hint off screen: 'Ready to hatch! Tap the egg' points off the screen while egg ready EggSlotEntity318" \
    "003 words from arrow: 'All grown up. Tap to release' 170 px from its arrow" \
    "003 hint off screen: 'All grown up. Tap to release' points off the screen while grown fish shows" \
    "004 card cut: the card 'Chest of coins' cut to 101 px" \
    "004 text cut: Label 'Max' does not fit" \
    "004 text cut: Name 'Bramble' overlaps Portrait" \
    "004 text cut: Dialog 'Look what they left behind!' cut by the screen's edge" \
    "005 pot covered: pot FoodPot at 300,129 under the banner XPView/MissionToast" \
    "005 pot under panel: the banner XPView/MissionToast over the pot" \
    "005 pointer by gift: the tutorial's arrow at the edge at 905,151 while 1 gift(s) show" \
    "006 fish covered: grown fish at 120,198 under the guide's panel" \
    "007 gift covered: gift MapView/Gifts/GiftGroup/GiftSlot2/Gift at 166,190 under the HUD's LTOIcon"; do
    if ! printf '%s\n' "$out" | grep -qF -- "$expected"; then
        echo "Not found: $expected"
        status=1
    fi
done
# Nothing else in the trees of faults, and nothing at all in the clear ones.
if [ "$(grep -c . "$work/1024x768-faults/slips.txt")" -ne 14 ] || [ -s "$work/1024x768-clear/slips.txt" ]; then
    echo "Slips beyond those expected"
    status=1
fi
# Each kind is counted in the table once a picture, and once for each thing that it concerns.
if ! printf '%s\n' "$out" | grep -qE '^text cut +1 / 3 *$'; then
    echo "The table does not count three cut texts in one picture"
    status=1
fi
[ $status -eq 0 ] || printf '%s\n' "$out"
exit $status
