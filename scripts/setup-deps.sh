#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth openbox x11-utils
  dpkg-dev file
  poppler-utils zlib1g-dev
  locales
)
# The tests also compile everything with clang once.
if [ "${1:-}" = "--tests" ]; then packages+=(clang); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installiere: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The German desktops the program runs on: the tests run once more under de_DE.
for loc in de_DE de_CH; do
  locale -a 2>/dev/null | grep -qix "$loc.utf-\?8" || $sudo localedef -i "$loc" -c -f UTF-8 "$loc.UTF-8"
done
