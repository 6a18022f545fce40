#!/usr/bin/env bash
# Builds the game and starts it; every argument is passed on (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release --target chroma-catch -j "$(nproc 2>/dev/null || echo 2)"
exec ./build/release/app/chroma-catch "$@"
