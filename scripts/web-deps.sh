#!/usr/bin/env bash
# Builds the C libraries the game links, for WebAssembly, from Debian's own
# source packages, into a cache folder outside the clone. Each library is built
# once per source version: a stamp file beside it says which, so a second run
# only checks the stamps.
#
#   CHROMA_WEB_CACHE   the cache folder (default: ~/.cache/chroma-catch-web)
#
# Emscripten's own "ports" would download their sources at build time; these
# come from the distribution instead, through `apt-get source`.
set -euo pipefail

cache=${CHROMA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/chroma-catch-web}
prefix=$cache/prefix
sources=$cache/src
builds=$cache/build
stamps=$cache/stamps
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
mkdir -p "$prefix" "$sources" "$builds" "$stamps"

# Debian's Emscripten runs its JavaScript tools with the packaged acorn and
# terser, which live where Debian's Node looks and another Node may not.
[ -d /usr/share/nodejs ] && export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# apt-get source needs a deb-src entry; Debian's deb822 file is copied with its type changed.
ensure_source_lists() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version'; then return; fi
  local list=/etc/apt/sources.list.d/debian.sources
  [ -f "$list" ] || { echo "web-deps: no $list to derive a deb-src entry from" >&2; exit 1; }
  sed 's/^Types: deb$/Types: deb-src/' "$list" | as_root tee /etc/apt/sources.list.d/chroma-catch-web-src.sources >/dev/null
  as_root apt-get update -q
}

version_of() { apt-cache showsrc "$1" | awk '/^Version:/ {print $2; exit}'; }

# Unpacks source package $1 once; prints its folder.
unpack() {
  local package=$1 version
  version=$(version_of "$package")
  local upstream=${version#*:}
  upstream=${upstream%-*}
  local folder
  folder=$(find "$sources" -maxdepth 1 -type d -name "${package}-${upstream}*" | head -n 1)
  if [ -z "$folder" ]; then
    (cd "$sources" && apt-get source -q "$package=$version" >&2)
    folder=$(find "$sources" -maxdepth 1 -type d -name "${package}-${upstream}*" | head -n 1)
  fi
  [ -n "$folder" ] || { echo "web-deps: $package $version did not unpack" >&2; exit 1; }
  echo "$folder"
}

# CMake's type-size checks read the sizes out of the program they build, which
# for Emscripten is JavaScript with the data in a .wasm beside it: they find
# nothing. The sizes of wasm32 are known, so each package's checks are answered
# ahead (a check skips a variable already in the cache).
wasm32_sizes() {
  local name size
  for pair in "$@"; do
    name=${pair%=*}
    size=${pair#*=}
    printf -- '-DHAVE_%s=TRUE\n-D%s=%s\n' "$name" "$name" "$size"
  done
}

# Builds source package $1 with CMake (extra options after it) unless its stamp says it is done.
cmake_package() {
  local package=$1; shift
  local version
  version=$(version_of "$package")
  local stamp="$stamps/$package"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then return; fi
  echo "== $package $version for WebAssembly =="
  local folder
  folder=$(unpack "$package")
  rm -rf "${builds:?}/$package"
  cmake -S "$folder" -B "$builds/$package" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$builds/$package.log" 2>&1 ||
    { tail -n 40 "$builds/$package.log"; exit 1; }
  cmake --build "$builds/$package" -j "$jobs" >>"$builds/$package.log" 2>&1 || { tail -n 40 "$builds/$package.log"; exit 1; }
  cmake --install "$builds/$package" >>"$builds/$package.log" 2>&1 || { tail -n 40 "$builds/$package.log"; exit 1; }
  echo "$version" >"$stamp"
}

# Builds source package $1 with its own configure script (options after it)
# unless its stamp says it is done: zlib's CMake file always adds a Windows
# resource its Debian source leaves out, and Opus's Debian source has no CMake
# helper files.
configure_package() {
  local package=$1; shift
  local version
  version=$(version_of "$package")
  if [ -f "$stamps/$package" ] && [ "$(cat "$stamps/$package")" = "$version" ]; then return; fi
  echo "== $package $version for WebAssembly =="
  local folder
  folder=$(unpack "$package")
  rm -rf "${builds:?}/$package" && cp -a "$folder" "$builds/$package"
  # Debian's patches leave configure.ac newer than what autotools made of it:
  # the shipped scripts stand (no autotools needed), so they are dated after it.
  (cd "$builds/$package" && touch aclocal.m4 && sleep 1 && touch configure && sleep 1 &&
    find . -name Makefile.in -exec touch {} + && touch config.h.in 2>/dev/null || true)
  (cd "$builds/$package" && emconfigure ./configure --prefix="$prefix" "$@" && emmake make -j "$jobs" &&
    emmake make install) >"$builds/$package.log" 2>&1 || { tail -n 40 "$builds/$package.log"; exit 1; }
  echo "$version" >"$stamps/$package"
}

ensure_source_lists
command -v emcc >/dev/null || { echo "web-deps: emscripten is not installed" >&2; exit 1; }
toolchain_file=$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake
[ -f "$toolchain_file" ] || toolchain_file=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
command -v emcmake >/dev/null || { echo "web-deps: emscripten is not installed" >&2; exit 1; }

configure_package zlib --static
cmake_package libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_package freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
mapfile -t ogg_sizes < <(wasm32_sizes INT16_SIZE=2 UINT16_SIZE=2 U_INT16_SIZE=2 INT32_SIZE=4 UINT32_SIZE=4 \
  U_INT32_SIZE=4 INT64_SIZE=8 SHORT_SIZE=2 INT_SIZE=4 LONG_SIZE=4 LONG_LONG_SIZE=8)
cmake_package libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${ogg_sizes[@]}"
cmake_package libvorbis -DOGG_ROOT="$prefix"
cmake_package flac -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF \
  -DBUILD_CXXLIBS=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF -DENABLE_MULTITHREADING=OFF
configure_package opus --disable-shared --enable-static --disable-doc --disable-extra-programs --disable-intrinsics \
  --disable-rtcd --disable-stack-protector --disable-asm --host=i686-pc-linux-gnu
cmake_package libsndfile -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DENABLE_EXTERNAL_LIBS=ON \
  -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF -DBUILD_REGTEST=OFF
cmake_package libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
cmake_package libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
cmake_package libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
cmake_package fmtlib -DFMT_DOC=OFF -DFMT_TEST=OFF -DFMT_INSTALL=ON
cmake_package nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON

echo "WebAssembly libraries ready in $prefix"
