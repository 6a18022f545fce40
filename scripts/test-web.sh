#!/usr/bin/env bash
# The browser test: builds build/web (scripts/build-web.sh; the libraries come
# from the cache after the first run), then plays it in Debian's Chromium,
# headless, through puppeteer-core (which drives the installed browser and
# downloads none). Screenshots land in docs/screens/web/ (or the folder given).
#
# Exits 0 when every check passed; with CHROMA_WEB_OPTIONAL=1, a machine that
# cannot make the page's tools and libraries (no Emscripten, no Debian sources
# to be had) is told so plainly and passes; the game itself failing to build
# for the page, or any check in the browser, fails.
set -euo pipefail
cd "$(dirname "$0")/.."
shots=${1:-docs/screens/web}
export CHROMA_WEB_CACHE=${CHROMA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/chroma-catch-web}

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

cannot() {
  echo "test-web: the browser build cannot be made here: $1" >&2
  if [ "${CHROMA_WEB_OPTIONAL:-0}" = 1 ]; then
    echo "test-web: SKIPPED (the browser test did not run)"
    exit 0
  fi
  exit 1
}

missing=()
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  { as_root apt-get update -q && DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q "${missing[@]}"; } ||
    cannot "could not install ${missing[*]}"
fi

# What the machine may lack (the tools, Debian's sources) is a reason to skip;
# the game failing to build for the page is a failure.
if ! command -v emcc >/dev/null; then
  { as_root apt-get update -q && DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q emscripten; } ||
    cannot "Emscripten could not be installed"
fi
./scripts/web-deps.sh || cannot "the C libraries could not be fetched or built for WebAssembly (output above)"
./scripts/build-web.sh

# puppeteer-core in the cache, reached from the test's folder.
npm_folder=$CHROMA_WEB_CACHE/npm
mkdir -p "$npm_folder"
if ! cmp -s tests/web/package.json "$npm_folder/package.json" || [ ! -d "$npm_folder/node_modules/puppeteer-core" ]; then
  cp tests/web/package.json "$npm_folder/package.json"
  (cd "$npm_folder" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error) ||
    cannot "npm could not install puppeteer-core"
fi
ln -sfn "$npm_folder/node_modules" tests/web/node_modules

echo "== the game in Chromium (headless) =="
node tests/web/play_in_browser.mjs build/web "$shots"
