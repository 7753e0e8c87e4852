#!/bin/sh
# A press at a thing that something covers in part lands on the part that shows farthest from the cover, so
# that a cover that moves on during the reaction, as a fish that swims in front of a pot, does not take it.
drive=$1
out=$("$drive" "$(dirname "$0")/aim/aim.play" --reaction 0.25 2>&1) || { printf '%s\n' "$out" | tail -20; exit 1; }
