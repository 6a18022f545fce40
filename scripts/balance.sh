#!/usr/bin/env bash
# Balanced by simulation: builds chroma-balance, plays the three modelled
# players (novice, typical, expert) side by side headless, and writes
# docs/balance.md and docs/balance/*.png from what they did.
#
#   scripts/balance.sh [--days N] [--trials N] [--seed S]   (defaults: 14 days, 60 trial songs per difficulty)
#
# Takes a few minutes; the CSV files stay in build/release/balance.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
out=$build/balance
cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build $build -j8 --target chroma-balance chroma-catch
mkdir -p $out
pids=()
for profile in novice typical expert; do
  $build/tools/balance/chroma-balance --out $out --profile $profile "$@" 2>$out/$profile.log &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
if [ $status -ne 0 ]; then
  echo "a profile's run failed; see $out/*.log" >&2
  exit 1
fi
# Debian's matplotlib belongs to Debian's Python, whatever python3 comes first on the PATH.
python=/usr/bin/python3
[ -x $python ] || python=python3
$python tools/balance/plot_balance.py $out . "scripts/balance.sh $*"
