#!/bin/sh
# The layout check refuses each fault that a scene of layout-faults/ shows, saying what is wrong; and the
# same scenes pass when the layout is not checked, so that it is the check that refuses them. The scenes that
# only look like a fault, listed last, it passes.
drive=$1
here=$(dirname "$0")/layout-faults
status=0
while IFS='|' read -r script expected; do
    if out=$("$drive" --check-layout "$here/$script" 2>&1); then
        echo "$script: the layout check passed a fault"
        status=1
    elif ! printf '%s\n' "$out" | grep -qF -- "$expected"; then
        echo "$script: not refused for: $expected"
        printf '%s\n' "$out" | head -5
        status=1
    fi
    if ! out=$("$drive" "$here/$script" 2>&1); then
        echo "$script: fails even unchecked"
        printf '%s\n' "$out" | head -5
        status=1
    fi
done <<'LIST'
pointed.play|World/Cube1 is pointed at, but Controls/Cover covers it
over.play|Controls/Drifter lies over Controls/Settings
edge.play|Controls/Straggler lies across the edge of the screen
arrow.play|Controls/Bubble lies over the arrow World/Chest/Pointer
tip.play|Controls/Tip/Card lies over the arrow World/Chest/Pointer
mostly.play|World/Chest is raising its arrow, but Controls/Cover covers it
button.play|World/Chest is raising its arrow, but its middle lies behind Controls/Button
cut-arrow.play|World/Chest is raising its arrow, but the edge of the screen cuts it
behind.play|World/Cube1 is pointed at, but its middle lies behind Controls/Counter
panel.play|Controls/Drifter lies over Controls/Menu
star.play|Controls/Drifter lies over Controls/Bar
timer.play|Controls/Drifter lies over Controls/Offer/Time
away.play|the idle hint "Tap the shell" is about a thing beyond the edge of the screen, with no arrow at the edge
puffs.play|Controls/Bubble lies across the edge of the screen
turned.play|Controls/Way lies across the edge of the screen
edge-arrow.play|Controls/SafeArea/EdgeArrow lies across the edge of the screen
pair.play|Controls/Older lies over Controls/Newer
thing.play|Controls/Tag lies over World/Chest, which raises its arrow
cover.play|the words of the idle hint "Tap the shell" lie over the middle of World/Chest, to be pressed
way.play|the idle hint "Tap a shell" shows the way at the edge while World/Near, of the kind that it points at, lies in view
apart.play|the words of the idle hint "Tap the shell" stand far from its arrow at the edge
guide-place.play|lies under the guide's panel, in the place that AquapediaView keeps for her
toast.play|Controls/Toast/Card lies over what the pointer shows
popup.play|Controls/Drifter lies over the popup Popup
escaped.play|Controls/Row/Window/Content/Card4/Frame is drawn past the edge of Controls/Row/Window, which cuts what it shows
cut-card.play|Controls/Row/Window/Content/Card1 is cut at the left edge of Controls/Row/Window, where the row rests on whole cards
LIST
for script in tail.play; do
    if ! out=$("$drive" --check-layout "$here/$script" 2>&1); then
        echo "$script: the layout check refused what is no fault"
        printf '%s\n' "$out" | head -5
        status=1
    fi
done
exit $status
