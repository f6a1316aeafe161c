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
# history runs to the last draw either list has; where only the Superzahl is missing (the
# newest draws of the lotto.de list) it stays unknown (0).
de=("$src/lotto_6aus49_daowa89.csv" "$src/lotto_6aus49_ciprianbodu.csv")
run Lotto "${de[@]}" --allow-shifted
run M_Lotto "${de[@]}" --allow-shifted
run MS_Lotto "${de[@]}" --allow-shifted

# Austrian Lotto: the public list lacks the regular draw of 22.04.2007; it is stored as an
# unknown draw, so that the later draws keep their dates.
run O_Lotto "$src/lotto_6aus45_daowa89.csv" --allow-shifted --unknown-gaps

# SwissLotto: the Loterie Romande list to 2016 and the list of 2013-2019, which must agree
# where both have a draw. The second halves of 1997, 1998 and 1999 are missing in both and
# are stored as unknown draws; the damaged values of 1979 (0 among the numbers, a number
# twice, Zusatzzahlen such as 103) as unknown values.
run Swiss "$src/swisslotto_damoiser.csv" "$src/swisslotto_retowyss.csv" --unknown-gaps \
  --unknown-values

# EuroMillionen: the archive with the corrections of euromillions_errata.txt.
em="$out/euromillions.csv"
drop="$(sed -n 's/^-\(.*\)$/^\1,/p' "$src/euromillions_errata.txt")"
grep -v -f <(printf '%s\n' "$drop") "$src/euromillions_daowa89.csv" > "$em"
sed -n 's/^+\(.*\)$/\1/p' "$src/euromillions_errata.txt" >> "$em"
run Euro "$em"

# EuroJackpot: complete; the second list of 2022-2026 must agree with it.
run Jack "$src/eurojackpot_dev-baris.csv" "$src"/eurojackpot_murry24_20*.csv

# Toto ships empty: no public history of it was found.
printf '\176\176\000\000' > "$out/Toto.DAT"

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
