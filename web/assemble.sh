#!/usr/bin/env bash
# Lays out the static folder of the browser version: assemble.sh WEB_BUILD PACK OUT.
# The page, its service worker and manifest, the program's script and wasm, and the pack in shares:
# share-home.* before the app starts, each other share when a screen first needs it (web/shares.txt).
set -euo pipefail
build=$1 pack=$2 out=$3
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out"
cp "$here/index.html" "$here/service-worker.js" "$here/manifest.webmanifest" "$out/"
cp "$build/sprout.js" "$build/sprout.wasm" "$out/"
# The pack's icon is the app's icon on a tablet's home screen.
cp "$pack/sprites/ui/icon.png" "$out/icon.png"

staging=$(realpath -m "$build/shares")
rm -rf "$staging"
python3 "$here/split-pack.py" "$here/shares.txt" "$pack" "$staging"
for share in "$staging"/*/; do
    name=$(basename "$share")
    (cd "$out" && python3 /usr/share/emscripten/tools/file_packager.py "share-$name.data" --preload "$share@/assets" \
        --js-output="share-$name.js" --no-node 2> >(grep -v 'Remember to build' >&2))
done
echo "var sproutShares = $(cat "$staging/shares.json");" > "$out/shares.js"
# The service worker caches this list after the first visit.
(cd "$out" && find . -type f ! -name service-worker.js ! -name files.txt | sed 's|^\./||' | sort) > "$out/files.txt"
