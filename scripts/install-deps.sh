#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its benchmarks need.
# Safe to run again: packages already present are skipped by apt.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang ccache g++-multilib libc6-dev-armhf-cross libstdc++-12-dev-armhf-cross
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libsndfile1-dev
  libfluidsynth-dev timgm6mb-soundfont
  nlohmann-json3-dev libssl-dev libcurl4-openssl-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libmcrypt-dev openssl
  fonts-dejavu-core
  xvfb xauth
  python3 python3-matplotlib
  clang-14 libclang-rt-14-dev
)

# One query for them all: a run of a built game should not wait on twenty dpkg calls.
installed=" $(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
  awk '$NF == "installed" && $(NF-1) == "ok" { printf "%s ", $1 }' || true)"
missing=()
for p in "${packages[@]}"; do
  [[ $installed == *" $p "* ]] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
