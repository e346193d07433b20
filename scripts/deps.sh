#!/usr/bin/env bash
# Installs what building, running and testing both programs needs on Debian 12, and any further
# packages named on the command line (the tests, packaging and fuzzing add theirs). Only packages
# that are missing are installed; apt-get runs through sudo when not root.
#
#   bash scripts/deps.sh [package...]
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libpulse-dev
  qt6-qpa-plugins qt6-translations-l10n qt6-wayland
  fonts-noto-cjk fonts-arphic-ukai fonts-kanjistrokeorders
  libbenchmark-dev
  xvfb xauth openbox xdotool x11-utils imagemagick
  pulseaudio-utils
  open-jtalk open-jtalk-mecab-naist-jdic
  appstream desktop-file-utils python3 python3-fonttools fontconfig libfontconfig-dev libx11-dev
  libxdamage-dev
  libxext-dev
  clang-format
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  sudo=""
  if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
