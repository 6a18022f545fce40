#!/usr/bin/env bash
# Runs every benchmark of the optimised build and prints the table of figures:
# what is measured, the goal, the value measured in this run and whether it is
# met. The yardsticks (the empty SDL programs) are measured in the same run, and
# the load average is printed with the table, since the machine may be shared.
#
#   ./scripts/bench.sh                 every benchmark (about ten minutes)
#   BENCH_QUICK=1 ./scripts/bench.sh   the one-minute play sessions only, no soak
#   BUILD=build/other ./scripts/bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build/release}
if [[ ! -x "$build/app/chroma-catch" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j8 >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
shim="$build/tests/libchroma_malloc_count.so"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

run() {  # run NAME [benchmark arguments...]: one program's figures into NAME.json
  local name=$1
  shift
  echo "running $name $*" >&2
  "$build/bench/$name" --benchmark_format=json --benchmark_out="$out/$name.json" "$@" >/dev/null 2>"$out/$name.log" ||
    echo "  $name failed: see its log" >&2
}

for program in "$build"/bench/bench_*; do
  name=$(basename "$program")
  case $name in
    bench_play_session | bench_draw_frame | bench_soak_songs) ;;
    *) run "$name" ;;
  esac
done
# Every thread's mallocs counted with the shim preloaded.
if [[ -n ${BENCH_QUICK:-} ]]; then
  LD_PRELOAD=$shim run bench_play_session '--benchmark_filter=/1/'
else
  LD_PRELOAD=$shim run bench_play_session
  run bench_soak_songs
fi
LD_PRELOAD=$shim run bench_draw_frame

# The window beside an empty SDL window, on a virtual display (the same software GL for both).
window() {  # window NAME COMMAND...: peak memory (KiB), wall and processor seconds into NAME.time
  local name=$1
  shift
  xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -f "%M %e %U %S" -o "$out/$name.time" "$@" \
    >/dev/null 2>"$out/$name.log" || echo "  $name failed: see its log" >&2
}
if command -v xvfb-run >/dev/null; then
  data=$(mktemp -d)
  echo "running the window programs" >&2
  for i in 1 2 3; do
    window "empty_window_start_$i" "$build/bench/empty_sdl_window_program"
    window "game_window_start_$i" "$build/app/chroma-catch" --data-dir "$data" --frames 1
  done
  window empty_window_run "$build/bench/empty_sdl_window_program" 10
  window game_window_play "$build/app/chroma-catch" --data-dir "$data" --scene game --frames 600
  window game_window_memory "$build/app/chroma-catch" --data-dir "$data" --scene game --frames 120
  rm -rf "$data"
fi
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
python3 scripts/bench_table.py "$out" "$load_before" "$load_after" "$(nproc)"
