#!/usr/bin/env bash
# Builds everything and runs every test twice: an optimised build, then the same
# tests under AddressSanitizer + UndefinedBehaviorSanitizer; then each fuzz
# target (fuzz/) for a few seconds. JOBS=N limits the builds and the test runs
# to N parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "== release build and tests =="
run_suite build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "== sanitizer build and tests =="
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside system libraries (fontconfig, SDL's audio drivers) are theirs, not ours.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
run_suite build/asan -DCMAKE_BUILD_TYPE=Debug -DCHROMA_SANITIZE=ON -DCHROMA_BUILD_BENCH=OFF
echo "== fuzz targets (clang, ASan + UBSan), a few seconds each =="
# docs/fuzzing.md says how to run them for hours.
CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHROMA_BUILD_FUZZ=ON \
  -DCHROMA_BUILD_TESTS=OFF -DCHROMA_BUILD_BENCH=OFF
cmake --build build/fuzz -j "$jobs" --target fuzz_targets
ctest --test-dir build/fuzz --output-on-failure -j "$jobs" -R '^fuzz\.'
echo "All tests passed."
