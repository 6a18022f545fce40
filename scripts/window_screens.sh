#!/usr/bin/env bash
# The game window's processor time on each screen, beside the empty SDL window's:
# a window on a virtual display (Xvfb, software GL), clicked through its screens
# with xdotool (Debian's package) at the 540x960 layout's button places, five
# seconds measured on each (all the process's threads, from /proc).
#
#   ./scripts/window_screens.sh            (the optimised build; BUILD=build/other)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build/release}
if [[ $# -eq 0 ]]; then
  command -v xdotool >/dev/null || { echo "needs xdotool" >&2; exit 1; }
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
  printf '%s\n' 'wait-until screen == Privacy 10' 'wait-until-tappable "Month Dropdown" 5' 'choose "Month Dropdown" 4' \
    'type "Day Field" 12' 'type "Year Field" 1990' 'tap "Privacy Submit Button"' 'wait-until screen == MainMenu 5' \
    >"$data/gate.txt"
  "$build/app/chroma-catch" --headless --no-render --data-dir "$data" --script "$data/gate.txt" >/dev/null 2>&1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$data"
fi
data=$2
hz=$(getconf CLK_TCK)
measure() {  # measure PID SECONDS: per cent of a core
  local a b
  a=$(awk '{print $14+$15}' "/proc/$1/stat")
  sleep "$2"
  b=$(awk '{print $14+$15}' "/proc/$1/stat")
  awk -v d=$((b - a)) -v hz="$hz" -v s="$2" 'BEGIN { printf "%.1f", d * 100 / hz / s }'
}
"$build/bench/empty_sdl_window_program" 20 >/dev/null &
empty=$!
sleep 3
empty_share=$(measure $empty 10)
kill $empty 2>/dev/null || true
wait $empty 2>/dev/null || true
"$build/app/chroma-catch" --data-dir "$data" --scene game >/dev/null 2>&1 &
game=$!
sleep 7
window=$(xdotool search --sync --name "Chroma Catch" | head -1)
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-2}"; }
key() { xdotool key --window "$window" "$1"; sleep "${2:-2}"; }
row() { printf '| %s | %s %% | %s× |\n' "$1" "$2" "$(awk -v a="$2" -v b="$empty_share" 'BEGIN { printf "%.1f", a / b }')"; }
echo "| screen | processor (share of a core) | beside the empty window's $empty_share % |"
echo "| --- | --- | --- |"
row "main menu" "$(measure $game 5)"
click 96 556
row "song shop" "$(measure $game 5)"
key Escape
click 259 556
row "missions" "$(measure $game 5)"
key Escape
click 422 556
row "options" "$(measure $game 5)"
key Escape
click 259 441 3   # play: the tutorial of a first song
click 258 664 3   # its Play button
row "a song in play" "$(measure $game 4)"
key Escape
row "pause" "$(measure $game 5)"
click 256 500 25  # resume, and the song is lost without a finger on the paddles
row "game over" "$(measure $game 5)"
xdotool windowunmap "$window"
sleep 3
row "hidden" "$(measure $game 10)"
kill $game 2>/dev/null || true
