#!/usr/bin/env bash
# Builds the game and starts it; every argument is passed on (try --help).
# The build says nothing unless it fails; then its whole output is shown.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
build_log=$(mktemp)
trap 'rm -f "$build_log"' EXIT
if ! { cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build build/release --target chroma-catch -j "$(nproc 2>/dev/null || echo 2)"; } >"$build_log" 2>&1; then
  cat "$build_log" >&2
  echo "run.sh: the build failed (output above)" >&2
  exit 1
fi
rm -f "$build_log"
trap - EXIT
exec ./build/release/app/chroma-catch "$@"
