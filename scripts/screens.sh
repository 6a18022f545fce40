#!/usr/bin/env bash
# Builds the game and has it photograph each screen of a song in scripted
# headless runs, into docs/screens/*.png (or the folder given first): the
# age gate of a first start (empty, filled in, and by a gamepad), main menu, the options and the
# mission list as the keys steer them, a song in play, pause, continue offer, a completed mission's
# question, game over, the rate dialog, the exit question, a message, the developer overlay,
# the mission list (and a claim in flight), the song shop (and a song of one's own), the desktop ad
# network's test banner, interstitial and reward video and, with python3 for
# the local ad server, the main menu with a cross-promotion button; and a song
# in play on four phone shapes (shapes/play_WxH.png). A second argument
# sets the size (default 540x960;
# try 1080x1920). The same seed gives the same pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screens}
size=${2:-540x960}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
build_log=$(mktemp)
work=$(mktemp -d)
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$build_log" "$work"' EXIT
if ! { cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release &&
       cmake --build build/release --target chroma-catch -j "$(( jobs < 8 ? jobs : 8 ))"; } >"$build_log" 2>&1; then
  cat "$build_log" >&2
  echo "screens.sh: the build failed (output above)" >&2
  exit 1
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The menu, PLAY, and the tutorial the first song of a run opens, closed once it
# has slid in (after $1 seconds).
first_song() {
  printf '%s\n' "wait-until screen == MainMenu 10" "wait-until-tappable Play Button 5" "tap Play Button" \
    "wait-until screen == Tutorial 5" "wait-until-tappable Tutorial Close Button 5" "wait $1" "tap Tutorial Close Button"
}

# A fresh save in a published build opens on the age gate: an adult's birth
# date, typed in as a player would, with the personal-data switch left on.
answer_age_gate() {
  printf '%s\n' 'wait-until screen == Privacy 10' 'wait-until-tappable "Month Dropdown" 5' \
    'choose "Month Dropdown" 4' 'type "Day Field" 12' \
    'type "Year Field" 1990' 'tap "Privacy Submit Button"'
}

# One run: its arguments, then the script on standard input. Each run starts
# from a fresh save, so no earlier run changes what the next one shows; a
# published build's runs answer the age gate first.
shoot() {
  local data
  data=$(mktemp -d -p "$work")
  local gate=yes
  for argument in "$@"; do [[ $argument == debug || $argument == qa ]] && gate=no; done
  { if [[ $gate == yes ]]; then answer_age_gate; fi; cat; } |
    ./build/release/app/chroma-catch --headless --scene game --seed 7 --size "$size" --data-dir "$data" \
      --script - "$@" >/dev/null
}

# The age gate of a first start, empty and then filled in.
data=$(mktemp -d -p "$work")
./build/release/app/chroma-catch --headless --scene game --seed 7 --size "$size" --data-dir "$data" \
  --script - >/dev/null <<EOF
wait-until screen == Privacy 10
wait 0.5
screenshot $out/age_gate.png
choose "Month Dropdown" 4
type "Day Field" 12
type "Year Field" 1990
wait 0.2
screenshot $out/age_gate_filled.png
EOF

# The age gate by a gamepad alone: the month stepped to April, the day opened
# and stepped to 12 (its frame light blue, with the chevrons of its steps).
data=$(mktemp -d -p "$work")
./build/release/app/chroma-catch --headless --scene game --seed 7 --size "$size" --data-dir "$data" \
  --script - >/dev/null <<EOF
wait-until screen == Privacy 10
wait-until-tappable "Month Dropdown" 5
pad on
pad-button DpadDown
pad-button A
$(for _ in 1 2 3; do echo "pad-button DpadRight"; done)
pad-button DpadDown
pad-button DpadLeft
pad-button A
$(for _ in $(seq 12); do echo "pad-button DpadUp"; done)
wait 0.3
screenshot $out/age_gate_pad.png
EOF

# The keys through the menus: the options' first slider in its frame, and the
# mission list scrolled by the focus, held down, to its eleventh row.
shoot <<EOF
wait-until screen == MainMenu 10
wait-until-tappable Play Button 5
key Down
key Down
key Right
key Return
wait-until screen == Options 5
wait 1
screenshot $out/options_focus.png
key Escape
wait-until screen == MainMenu 5
wait 1
key Left
key Return
wait-until screen == Mission 5
wait 1
key-down Down
wait 1.2
key-up Down
wait 0.5
screenshot $out/missions_focus.png
EOF

# A phone without a reward video: no continue offer, so three strikes end the song.
shoot <<EOF
wait-until screen == MainMenu 10
wait 0.5
screenshot $out/main_menu.png
back
wait 0.5
screenshot $out/confirm_dialog.png
back
wait 0.5
tap Free Coins Button
wait 0.5
tap Confirm Yes Button
wait 0.5
screenshot $out/info_dialog.png
back
wait 0.5
tap Options Button
wait 0.7
screenshot $out/options.png
back
wait 0.7
tap Credits Button
wait 0.7
screenshot $out/credits.png
back
wait 0.7
tap Play Button
# The first song of a run opens the tutorial.
wait-until screen == Tutorial 5
wait 0.7
tap Next Page Button
wait 0.7
screenshot $out/tutorial.png
tap Tutorial Close Button
wait-until gameState == GamePlaying 5
bot on
wait 12
screenshot $out/game.png
tap Pause Button
wait 0.5
screenshot $out/pause.png
tap Resume Button
# A minute and more of the bot's catches completes the first missions; then it lets go to end the song.
wait 75
bot miss 1
wait-until gameState == GameOver 300
wait 1
# The first missions completed, their question comes over the result first.
screenshot $out/mission_complete.png
tap Confirm No Button
wait 0.5
screenshot $out/game_over.png
EOF

# The bot's long streak finishes the first missions: the menu's badge, a claim
# with its coins in flight, the list after it and the shop's cards.
shoot <<EOF
$(first_song 0.5)
wait-until gameState == GamePlaying 5
bot on
wait-until multiplier == 5 120
wait 20
tap Pause Button
wait 0.3
tap Pause Menu Button
wait 2.5
screenshot $out/main_menu_badge.png
tap Missions Button
wait 1
tap Mission Row 1
wait 0.25
screenshot $out/mission_claim.png
wait 1.5
screenshot $out/missions.png
back
wait 0.5
tap Shop Button
wait 1
screenshot $out/shop.png
drag 900 960 300 960 0.2
wait 1
screenshot $out/shop_song.png
EOF

# A song of one's own: a file dropped into the data folder's songs/ is on sale
# after the game's songs, named by its file, hard by its name's ending.
data=$(mktemp -d -p "$work")
mkdir -p "$data/songs"
cp build/release/assets/audio/music/song_03_paper_kites.ogg "$data/songs/Night Drive (Hard).ogg"
{ answer_age_gate; printf '%s\n' 'wait-until screen == MainMenu 5' 'wait-until-tappable Shop Button 5' \
    'tap Shop Button' 'wait 1'; for _ in $(seq 12); do printf '%s\n' 'drag 900 960 300 960 0.2' 'wait 0.6'; done
  printf '%s\n' 'wait 0.5' "screenshot $out/shop_own_song.png"; } |
  ./build/release/app/chroma-catch --headless --scene game --seed 7 --size "$size" --data-dir "$data" \
    --script - >/dev/null

# Five lost songs in one run: the rate dialog follows the fifth game over,
# with stars lit on its slider. The bot lets every circle go, so each song is
# short and completes no mission.
shoot <<EOF
$(first_song 0.5)
bot on
bot miss 1
wait-until gameState == GameOver 60
wait 0.5
tap Play Again Button
wait-until gameState == GameOver 60
wait 0.5
tap Play Again Button
wait-until gameState == GameOver 60
wait 0.5
tap Play Again Button
wait-until gameState == GameOver 60
wait 0.5
tap Play Again Button
wait-until screen == RateGame 60
wait 1
tap Star Slider
wait 0.3
screenshot $out/rate_game.png
EOF

# The editor grants reward videos, so the third strike brings the offer.
shoot --editor <<EOF
$(first_song 0.7)
wait-until screen == GameContinue 60
wait 1
screenshot $out/continue_offer.png
EOF

# A QA build: the developer overlay over a song in play, with a component's
# fault on its log, and the joystick switched on and held.
shoot --build-type qa <<EOF
$(first_song 0.7)
wait-until gameState == GamePlaying 5
throw The paddle lost its colour
bot on
wait 6
bot off
joystick on
hold 620 640 0.4
screenshot $out/debug_overlay.png
EOF

# A song in play on phone shapes from 3:4 to 9:21 (the canvas size above is
# set aside for these), into shapes/.
mkdir -p "$out/shapes"
chosen_size=$size
for size in 540x720 540x960 540x1170 540x1260; do
  shoot <<EOF
$(first_song 0.7)
wait-until gameState == GamePlaying 5
bot on
wait 9
screenshot $out/shapes/play_$size.png
EOF
done
size=$chosen_size

# The studio's local ad server lists its games and serves their icons; the run
# keeps to the wall clock, so the answers arrive while the menu is up.
if command -v python3 >/dev/null; then
  python3 tools/ad-server/ad_server.py --port 0 >"$work/ad_server.out" 2>"$work/ad_server.err" &
  server=$!
  for _ in $(seq 100); do grep -q "^listening on" "$work/ad_server.out" && break; sleep 0.1; done
  base=$(sed -n 's/^listening on \(http[^ ]*\).*/\1/p' "$work/ad_server.out" | head -n 1)
  printf '{"adServerBaseUrl": "%s"}\n' "$base" >"$work/promotion_settings.json"
  shoot --realtime --settings "$work/promotion_settings.json" <<EOF
wait-until screen == MainMenu 10
wait-until crossPromotion.0 > 0 30
wait 1
screenshot $out/main_menu_promotion.png
EOF
  kill "$server"
  wait "$server" 2>/dev/null || true
  server=""
else
  echo "screens.sh: no python3 for the local ad server, so no main_menu_promotion.png" >&2
fi

# The desktop ad network's test ads, each filled half a second after it is asked for.
ads_settings=$work/test_ads.json
printf '{"adTestFill": "fill", "adTestLoadSeconds": 0.5, "rewardVideoSeconds": 5.0}\n' >"$ads_settings"

# The test banner during a song, then the interstitial over the first game over
# (a loaded video brings the continue offer first; it runs out).
shoot --settings "$ads_settings" <<EOF
$(first_song 0.7)
wait-until gameState == GamePlaying 5
bot on
wait 6
screenshot $out/game_banner.png
bot miss 1
wait-until screen == GameOver 120
wait 1
screenshot $out/interstitial.png
EOF

# A reward video for free coins, counting down.
shoot --settings "$ads_settings" <<EOF
wait-until screen == MainMenu 10
wait 1
tap Free Coins Button
wait 0.5
tap Confirm Yes Button
wait 1.5
screenshot $out/reward_video.png
EOF

echo "screens.sh: $(ls "$out"/*.png "$out"/shapes/*.png | wc -l) pictures in $out"
