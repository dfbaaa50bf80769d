#!/usr/bin/env bash
# Checks the Debian package in BUILD/packages: its metadata validate, lintian finds no error, and the
# program installed from it into a temporary root passes its pack check and a headless replay there.
#   tools/check-package.sh BUILD
set -euo pipefail
build=${1:?usage: tools/check-package.sh BUILD}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
package=$(ls "$build"/packages/sprout_*.deb | head -n 1)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

echo "== $package"
dpkg-deb --field "$package" Package Version Depends Installed-Size
lintian --fail-on error "$package"

dpkg-deb -x "$package" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net --explain "$root"/usr/share/metainfo/*.metainfo.xml

# The installed program finds its pack beside itself, from wherever the tree was unpacked.
"$root/usr/bin/sprout" --check
events="$root/events.jsonl"
SDL_AUDIODRIVER=dummy "$root/usr/bin/sprout" --headless --script "$source_dir/tests/lessons/replays/alphabets.replay" \
  --events "$events" --screenshots "$root/screenshots"
grep -q '"event":"screen".*"name":"Alphabets"' "$events" || { echo "the installed program's replay did not reach Alphabets"; exit 1; }
echo "package check passed"
