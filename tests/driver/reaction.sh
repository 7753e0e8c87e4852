#!/bin/sh
# With --reaction the press waits so long after the target was seen, still lands on it, and the run tells the
# longest such wait and the line of its press.
drive=$1
here=$(dirname "$0")
out=$("$drive" "$here/reaction.play" --seed 1 --reaction 0.5 2>&1) || { printf '%s\n' "$out" | tail -20; exit 1; }
status=0
frames=$(printf '%s\n' "$out" | grep '"lap":"pressed"' | sed 's/.*"frames":\([0-9]*\).*/\1/')
if [ -z "$frames" ] || [ "$frames" -lt 30 ] || [ "$frames" -gt 33 ]; then
    echo "The press took ${frames:-no} frames after the sight of the egg, where half a second is 30"
    status=1
fi
# Measured from the first thing that the script waited to see after the press before, so half a second at least.
told=$(printf '%s\n' "$out" | grep '^The longest wait between seeing what to press and pressing it: ')
wait=$(printf '%s\n' "$told" | sed -n 's/.*pressing it: \([0-9]*\)\.\([0-9]*\) s, at .*\.play:[0-9]*: tap .*/\1\2/p')
if [ -z "$wait" ] || [ "$wait" -lt 50 ]; then
    echo "The longest wait is not told, or is less than the half second of the reaction: ${told:-nothing}"
    status=1
fi
[ $status -eq 0 ] || printf '%s\n' "$out" | tail -20
# A hint that still shows on the button just pressed, as it goes, asks for nothing: the wait before the next
# press is from the next hint, the reaction and a moment more, not from the press before.
gone=$("$drive" "$here/reaction/gone.play" --reaction 0.25 2>&1) || { printf '%s\n' "$gone" | tail -20; exit 1; }
told=$(printf '%s\n' "$gone" | grep '^The longest wait between seeing what to press and pressing it: ')
wait=$(printf '%s\n' "$told" | sed -n 's/.*pressing it: \([0-9]*\)\.\([0-9]*\) s, at .*/\1\2/p')
if [ -z "$wait" ] || [ "$wait" -gt 150 ]; then
    echo "The wait for the button that came in counts from the hint on the one pressed before it: ${told:-nothing}"
    status=1
fi
exit $status
