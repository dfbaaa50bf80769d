#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_mixer, SDL2_ttf and freetype for the browser from Debian's own source
# packages, once, into a static prefix: build-sdl.sh PREFIX. Emscripten's SDL ports download their
# sources at build time; these come from the Debian archive only. A finished prefix is left as it is.
set -euo pipefail

prefix=$(realpath -m "$1")
sources="$prefix/../sdl-sources"
jobs=${JOBS:-6}
[ -f "$prefix/.complete" ] && exit 0

# apt-get source needs source lines: the machine's own archive, as deb-src.
if ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
    sudo=$([ "$(id -u)" = 0 ] || echo sudo)
    for list in /etc/apt/sources.list.d/debian.sources; do
        [ -f "$list" ] && sed 's/^Types: deb$/Types: deb-src/' "$list" | $sudo tee /etc/apt/sources.list.d/sprout-deb-src.sources >/dev/null
    done
    if [ ! -f /etc/apt/sources.list.d/sprout-deb-src.sources ] && [ -f /etc/apt/sources.list ]; then
        grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee /etc/apt/sources.list.d/sprout-deb-src.list >/dev/null
    fi
    $sudo apt-get update -q
fi

folder() { find "$sources" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -1; }
mkdir -p "$sources"
cd "$sources"
for package in libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype; do
    [ -n "$(folder "$package")" ] || apt-get source -q "$package"
done

# Node 20 exits at emcmake's default threads flag, and its fetch breaks emscripten's loader: every
# configure-time size check would fail.
export NODE_PATH=/usr/share/nodejs
common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
        "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch"
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)
build() {
    local source=$1
    shift
    local dir="$prefix/../sdl-build/$(basename "$source")"
    emcmake cmake -S "$source" -B "$dir" "${common[@]}" "$@"
    cmake --build "$dir" -j "$jobs"
    cmake --install "$dir"
}

build "$(folder libsdl2)" -DSDL_THREADS=OFF -DSDL_TEST=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON
build "$(folder freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# PNG through stb_image; SVG stays on (nanosvg), for pictures drawn at any size.
build "$(folder libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# Ogg Vorbis through stb_vorbis; nothing else is played.
build "$(folder libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
build "$(folder libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"

touch "$prefix/.complete"
