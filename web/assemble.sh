#!/usr/bin/env bash
# Lays out the static folder of the browser version: assemble.sh WEB_BUILD PACK ICONS OUT, where
# ICONS is the desktop build's icon folder (drawn from the pack's icon).
# The page, its service worker and manifest, the program's script and wasm, and the pack in shares:
# share-home.* before the app starts, each other share when a screen first needs it (web/shares.txt).
set -euo pipefail
build=$1 pack=$2 icons=$3 out=$4
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out"
cp "$here/index.html" "$here/service-worker.js" "$here/manifest.webmanifest" "$out/"
cp "$build/sprout.js" "$build/sprout.wasm" "$out/"
# The app's icon on a tablet's home screen, at the sizes the manifest names.
cp "$icons/512x512/apps/"*.png "$out/icon-512.png"
cp "$icons/256x256/apps/"*.png "$out/icon-256.png"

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
