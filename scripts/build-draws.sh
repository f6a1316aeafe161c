#!/usr/bin/env bash
# Rebuilds the shipped draw history (data/draws/*.DAT) from the public archives in
# data/draws/sources with ziehwart-import. With --check nothing is replaced: the files are
# built in a temporary folder and compared with the shipped ones.
#   bash scripts/build-draws.sh [--check] [ZIEHWART_IMPORT]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
import="${1:-$root/build/src/import/ziehwart-import}"
src="$root/data/draws/sources"
shipped="$root/data/draws"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

run() { "$import" "$@" --into "$out"; }

# German Lotto: the lotto.de-based list (drawing order, with the Wednesday A/B draws of
# 1986-2000) checked against the list with the Superzahl; both must agree on every draw. The
# end is the last draw whose Superzahl we have.
de=("$src/lotto_6aus49_daowa89.csv" "$src/lotto_6aus49_ciprianbodu.csv")
run Lotto "${de[@]}" --allow-shifted --until 2026-08-22
run M_Lotto "${de[@]}" --allow-shifted --until 2026-08-22
run MS_Lotto "${de[@]}" --allow-shifted --until 2026-08-22

# Austrian Lotto: the public list lacks the regular draw of 22.04.2007, and the file has no
# room for a missing draw, so the history ends before it.
run O_Lotto "$src/lotto_6aus45_daowa89.csv" --allow-shifted --until 2007-04-18

# EuroMillionen: the archive with the corrections of euromillions_errata.txt.
em="$out/euromillions.csv"
drop="$(sed -n 's/^-\(.*\)$/^\1,/p' "$src/euromillions_errata.txt")"
grep -v -f <(printf '%s\n' "$drop") "$src/euromillions_daowa89.csv" > "$em"
sed -n 's/^+\(.*\)$/\1/p' "$src/euromillions_errata.txt" >> "$em"
run Euro "$em"

# EuroJackpot: complete; the second list of 2022-2026 must agree with it.
run Jack "$src/eurojackpot_dev-baris.csv" "$src"/eurojackpot_murry24_20*.csv

# Toto and SwissLotto ship empty: their public histories have gaps.
for g in Toto Swiss; do printf '\176\176\000\000' > "$out/$g.DAT"; done

rm -f "$em"
if [ "$check" = 1 ]; then
  status=0
  for f in "$out"/*.DAT; do
    name="$(basename "$f")"
    if ! cmp -s "$f" "$shipped/$name"; then
      echo "data/draws/$name weicht vom Neubau ab." >&2
      status=1
    fi
  done
  [ "$status" = 0 ] && echo "Alle ausgelieferten Ziehungsdateien entsprechen dem Neubau."
  exit "$status"
fi
cp "$out"/*.DAT "$shipped/"
echo "Ziehungsdateien in data/draws neu gebaut."
