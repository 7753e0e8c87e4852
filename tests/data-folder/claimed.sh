#!/bin/sh
# Folders that were made open to everyone before the game first ran are narrowed to their owner: the data
# folder and the store's within it, the painted art's cache, and the settings that hold the keys shared
# with a server started on its own.
drive=$1
server=$2
scratch=$(mktemp -d)
trap 'kill ${running:-} 2>/dev/null; rm -rf "$scratch"' EXIT

fail() {
    echo "$1"
    exit 1
}

mkdir -p "$scratch/data/server" "$scratch/cache/reedmere" "$scratch/config/reedmere"
# The keys that the game and the server share, made by the server; the game finds the folder open again.
"$server" --port 0 --data-dir "$scratch/alone" --keys-dir "$scratch/config/reedmere" > "$scratch/server.log" &
running=$!
for _ in $(seq 100); do
    grep -q "Listening at" "$scratch/server.log" && break
    sleep 0.1
done
url=$(sed -n 's/^Listening at //p' "$scratch/server.log")
[ -n "$url" ] || fail "The server did not start: $(cat "$scratch/server.log")"
chmod 0777 "$scratch/data" "$scratch/data/server" "$scratch/cache/reedmere" "$scratch/config/reedmere"

printf 'wait 2\n' > "$scratch/short.play"
XDG_CACHE_HOME="$scratch/cache" XDG_CONFIG_HOME="$scratch/config" \
    "$drive" --data-dir "$scratch/data" "$scratch/short.play" > "$scratch/local.log" 2>&1 ||
    fail "The game did not play with its own server: $(tail -5 "$scratch/local.log")"
XDG_CACHE_HOME="$scratch/cache" XDG_CONFIG_HOME="$scratch/config" \
    "$drive" --data-dir "$scratch/other" --server "$url" "$scratch/short.play" > "$scratch/remote.log" 2>&1 ||
    fail "The game did not play with a server of its own: $(tail -5 "$scratch/remote.log")"

for folder in data data/server cache/reedmere config/reedmere; do
    mode=$(stat -c %a "$scratch/$folder")
    [ "$mode" = 700 ] || fail "$folder is left open to others ($mode)"
done
