#!/usr/bin/env bash
# Builds everything and runs every test twice: an optimised GCC build, then the
# same tests built by clang under AddressSanitizer + UndefinedBehaviorSanitizer;
# then each fuzz target (fuzz/) for a few seconds. Between the two suites, the
# engine's and the game's sources are compiled for a 32-bit target (syntax only),
# as Android's 32-bit phones would build them. JOBS=N limits the builds and the
# test runs to N parallel jobs (default: every core).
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

echo "== release build (GCC) and tests =="
CC=gcc CXX=g++ run_suite build/release -DCMAKE_BUILD_TYPE=Release -DCHROMA_WERROR=ON

echo "== sanitizer build (clang) and tests =="
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside system libraries (fontconfig, SDL's audio drivers) are theirs, not ours.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
# The release build has rendered the music already; the composer is still built and tested here.
sanitizer_options=(-DCMAKE_BUILD_TYPE=Debug -DCHROMA_SANITIZE=ON -DCHROMA_BUILD_BENCH=OFF -DCHROMA_WERROR=ON
  -DCHROMA_PREBUILT_MUSIC="$PWD/build/release/assets/audio")
CC=clang CXX=clang++ cmake -S . -B build/clang-asan -G Ninja "${sanitizer_options[@]}"

echo "== 32-bit syntax check (clang, armv7a) =="
# 32-bit ARM is what Android's 32-bit phones build; `--target i686-linux-gnu` checks the same sizes on x86.
python3 scripts/cross_syntax_check.py build/clang-asan --target armv7a-linux-gnueabihf --jobs "$jobs"

CC=clang CXX=clang++ run_suite build/clang-asan "${sanitizer_options[@]}"

echo "== fuzz targets (clang, ASan + UBSan), a few seconds each =="
# docs/fuzzing.md says how to run them for hours.
CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHROMA_BUILD_FUZZ=ON \
  -DCHROMA_BUILD_TESTS=OFF -DCHROMA_BUILD_BENCH=OFF -DCHROMA_WERROR=ON -DCHROMA_PREBUILT_MUSIC="$PWD/build/release/assets/audio"
cmake --build build/fuzz -j "$jobs" --target fuzz_targets
ctest --test-dir build/fuzz --output-on-failure -j "$jobs" -R '^fuzz\.'

echo "== the game in a browser (WebAssembly build, headless Chromium) =="
CHROMA_WEB_OPTIONAL=1 ./scripts/test-web.sh
echo "All tests passed."
