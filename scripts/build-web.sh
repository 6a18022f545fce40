#!/usr/bin/env bash
# Builds the game for the browser into build/web/: index.html, index.js,
# index.wasm and index.data (the packed assets).
#
#   1. the tools: Debian's Emscripten, CMake, Ninja (installed when missing);
#   2. the C libraries, built once from Debian's source packages into
#      CHROMA_WEB_CACHE (default ~/.cache/chroma-catch-web), by scripts/web-deps.sh;
#   3. the music and sound effects, which the composer renders natively (or a
#      folder rendered before: CHROMA_PREBUILT_MUSIC, default build/release's);
#   4. the game, with emcmake, in build/web-build, its page copied to build/web.
#
# Serve it with: python3 -m http.server -d build/web
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
export CHROMA_WEB_CACHE=${CHROMA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/chroma-catch-web}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
[ -d /usr/share/nodejs ] && export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

tools=(emscripten cmake ninja-build dpkg-dev python3)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -q
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

./scripts/web-deps.sh

# The music: the desktop build's, or the composer built natively for it alone.
music=${CHROMA_PREBUILT_MUSIC:-$root/build/release/assets/audio}
if [ ! -f "$music/audio_manifest.json" ]; then
  echo "== composing the music natively (build/web-music) =="
  ./scripts/install-deps.sh
  cmake -S . -B build/web-music -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHROMA_BUILD_TESTS=OFF -DCHROMA_BUILD_BENCH=OFF
  cmake --build build/web-music --target audio_assets -j "$jobs"
  music=$root/build/web-music/assets/audio
fi

echo "== the game for WebAssembly (build/web-build) =="
emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHROMA_BUILD_TESTS=OFF \
  -DCHROMA_BUILD_BENCH=OFF -DCHROMA_USE_CCACHE=OFF -DCHROMA_WEB_PREFIX="$CHROMA_WEB_CACHE/prefix" \
  -DCHROMA_PREBUILT_MUSIC="$music"
cmake --build build/web-build --target chroma-catch -j "$jobs"

rm -rf build/web
mkdir -p build/web
for file in index.html index.js index.wasm index.data; do
  cp "build/web-build/app/$file" build/web/
done
echo "The game's page is in build/web/ (serve it: python3 -m http.server -d build/web)"
ls -l build/web
