#!/bin/sh
# Installs the build into a scratch prefix and plays the installed game from a folder of its own: its content
# comes from the prefix, its saves go to the player's data folder, and the desktop finds an entry and an icon.
#
#     runs-from-anywhere.sh BUILD
set -eu
build=$(realpath "$1")
support=$(cd "$(dirname "$0")/../support" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix with spaces"

fail() {
    echo "runs-from-anywhere: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || {
    cat "$scratch/install.log"
    fail "the installation failed"
}

entry="$prefix/share/applications/reedmere.desktop"
[ -f "$entry" ] || fail "there is no desktop entry"
grep -qx "Exec=$prefix/bin/reedmere" "$entry" || fail "the desktop entry does not start the installed game"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "the desktop entry is not valid"
fi
for size in 16 32 48 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x$size/apps/reedmere.png"
    [ -s "$icon" ] || fail "there is no icon of $size pixels"
    [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the $size-pixel icon is no PNG"
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/reedmere.svg" ] || fail "there is no scalable icon"

for program in reedmere reedmere-server reedmere-drive; do
    "$prefix/bin/$program" --help >/dev/null || fail "$program --help failed"
done

# Far from the build and its content, with a home of its own.
mkdir -p "$scratch/elsewhere" "$scratch/home"
cd "$scratch/elsewhere"
export HOME="$scratch/home"
unset XDG_DATA_HOME XDG_CACHE_HOME XDG_CONFIG_HOME
printf 'until visible NewGame 60\ntap NewGame\nuntil visible Accept 30\n' >first-screens.play
"$prefix/bin/reedmere-drive" first-screens.play || fail "the installed driver did not reach the first screens"

# The game itself, in a window, until it has shown its first screen and is asked to end as a desktop asks.
if command -v xvfb-run >/dev/null; then
    status=0
    # shellcheck disable=SC2016
    xvfb-run -a -s "-screen 0 1280x720x24" sh -c '
        . "$1"
        log=$3
        REEDMERE_LOG=1 "$2" >"$log" 2>&1 &
        game=$!
        shown() { grep -q "Loaded the UI scene LogoScene" "$log" || ! kill -0 "$game" 2>/dev/null; }
        await 300 "the first screen" shown
        kill -TERM "$game"
        wait "$game"' sh "$support/await.sh" "$prefix/bin/reedmere" "$scratch/game.log" || status=$?
    [ "$status" -eq 0 ] || fail "the installed game ended with $status: $(tail -5 "$scratch/game.log")"
    [ -d "$HOME/.local/share/reedmere" ] || fail "the game kept nothing in the player's data folder"
    [ -z "$(ls -A "$scratch/elsewhere" | grep -v '^first-screens.play$')" ] || fail "the game wrote beside the player"
fi
[ "$(ls "$prefix/bin")" = "$(printf 'reedmere\nreedmere-drive\nreedmere-server')" ] || fail "something was written beside the programs"
echo "The installed game runs from $scratch/elsewhere"
