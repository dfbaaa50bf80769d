#!/usr/bin/env bash
# Checks the Debian package in BUILD/packages: its metadata validate, lintian finds no error, and the
# program installed from it into a temporary root passes its pack check and a headless replay there,
# and opens its sound through the SDL2_mixer that the package depends on.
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
# SDL2_mixer is loaded when the sound opens, so dpkg-shlibdeps cannot see it: the package names it, and
# the installed program, a second of frames on SDL's dummy drivers, loads it and is not silent.
dpkg-deb --field "$package" Depends | grep -Eq '(^|, )libsdl2-mixer-2\.0-0( |,|$)' || { echo "the package does not depend on SDL2_mixer"; exit 1; }
said=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LD_DEBUG=files "$root/usr/bin/sprout" --frames 60 2>&1)
grep -q 'file=libSDL2_mixer-2\.0\.so\.0 .*dynamically loaded' <<<"$said" ||
  { echo "the installed program did not load SDL2_mixer when its sound opened"; exit 1; }
if grep 'running silent' <<<"$said"; then echo "the installed program's sound did not open"; exit 1; fi
echo "package check passed"
