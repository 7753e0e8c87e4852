#!/bin/sh
# The content check finds each fault that the folder beside this script lays over the game's content:
# every line of expected.txt must be among the problems that it lists.
drive=$1
here=$(dirname "$0")
if found=$("$drive" --content "$here/faults" --check-content 2>&1); then
    echo "The check passed content that has faults."
    exit 1
fi
status=0
while IFS= read -r expected; do
    if ! printf '%s\n' "$found" | grep -qF -- "$expected"; then
        echo "Not found: $expected"
        status=1
    fi
done < "$here/expected.txt"
[ $status -eq 0 ] || printf '%s\n' "$found" | tail -40
exit $status
