#!/usr/bin/env bash
# Builds Ziehwart and starts it in a working directory (default: ~/Ziehwart), which is created
# and seeded with the shipped files on first use.
#   bash scripts/run.sh [ARBEITSORDNER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
workdir="${1:-$HOME/Ziehwart}"

bash "$root/scripts/setup-deps.sh"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DZW_BUILD_TESTS=OFF -DZW_BUILD_BENCH=OFF > /dev/null
cmake --build "$root/build-release" --target ziehwart

# The program creates the working directory and fills it with the shipped files on first
# use, never overwriting the user's own files.
exec "$root/build-release/ziehwart" "$workdir"
