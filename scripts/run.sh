#!/usr/bin/env bash
# Builds the game when something changed and starts it; every argument is
# passed on (try --help). A build shows its progress; an up-to-date one starts
# the game at once. JOBS=N limits the build to N parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
build=build/release

if [ ! -f "$build/build.ninja" ]; then
  echo "building (first build takes a few minutes)…" >&2
  configure_log=$(mktemp)
  if ! cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$configure_log" 2>&1; then
    cat "$configure_log" >&2
    rm -f "$configure_log"
    echo "run.sh: configuring the build failed (output above)" >&2
    exit 1
  fi
  rm -f "$configure_log"
fi
# Nothing to do takes a few milliseconds and prints nothing; a build shows ninja's progress, a step a line.
set +e
cmake --build "$build" --target chroma-catch -j "$jobs" 2>&1 |
  awk '/Re-checking globbed directories|^ninja: no work to do/ { next } { print; fflush() }' >&2
built=${PIPESTATUS[0]}
set -e
if [ "$built" -ne 0 ]; then
  echo "run.sh: the build failed (output above)" >&2
  exit 1
fi
exec "./$build/app/chroma-catch" "$@"
