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

mkdir -p "$workdir"
# Seed the working directory: the help pages and the shipped tables, never overwriting the
# user's own files.
[ -d "$workdir/Hilfe" ] || cp -r "$root/data/help" "$workdir/Hilfe"
for f in "$root"/data/*; do
  [ -f "$f" ] || continue
  [ -e "$workdir/$(basename "$f")" ] || cp "$f" "$workdir/"
done

cd "$workdir"
exec "$root/build-release/ziehwart"
