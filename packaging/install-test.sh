#!/usr/bin/env bash
# Installs a build into a temporary prefix and starts the installed program as a new user
# would: empty home, no display. Checks that the working directory was filled from
# share/ziehwart, that the Lotto history was loaded (the last draw date of the status box),
# and that a second start leaves the user's files alone.
#   bash packaging/install-test.sh BUILD_DIR
set -euo pipefail
build="$1"
root="$(cd "$(dirname "$0")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
export HOME="$tmp/home"
mkdir -p "$HOME"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

fail() { echo "FEHLER: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > /dev/null
for f in bin/ziehwart bin/ziehwart-import share/applications/ziehwart.desktop \
         share/icons/hicolor/scalable/apps/ziehwart.svg share/ziehwart/Ziehwart.Asw \
         share/ziehwart/draws/MS_Lotto.DAT; do
  [ -e "$prefix/$f" ] || fail "$f wurde nicht installiert"
done
[ ! -e "$prefix/share/ziehwart/draws/sources" ] || fail "die Quellarchive wurden mitinstalliert"

# Started from elsewhere, so that nothing is found beside the build or the sources.
cd "$tmp"
out="$(timeout 120 "$prefix/bin/ziehwart" --status)" || fail "das Programm startet nicht"
work="$HOME/Ziehwart"
echo "$out" | grep -qx "Arbeitsordner: $work" || fail "falscher Arbeitsordner: $out"
cmp -s "$work/Ziehwart.Asw" "$prefix/share/ziehwart/Ziehwart.Asw" || fail "Ziehwart.Asw fehlt"
# The draws as shipped; the header of a new folder's draw file feeds tickets right-aligned.
for f in "$prefix"/share/ziehwart/draws/*.DAT; do
  cmp -s -i 4 "$f" "$work/$(basename "$f")" || fail "$(basename "$f") fehlt im Arbeitsordner"
  [ "$(od -An -tx1 -j2 -N2 "$work/$(basename "$f")" | tr -d ' ')" = "0080" ] ||
    fail "$(basename "$f"): Papiereinzug nicht rechtsbündig"
done
[ -n "$(ls "$work/Hilfe")" ] || fail "die Hilfeseiten fehlen im Arbeitsordner"

# The last draw of the start game, as the import tool dates it.
: > "$tmp/leer.csv"
# (an empty archive: reported as an error, but the summary names the stored range)
expected="$({ "$prefix/bin/ziehwart-import" MS_Lotto "$tmp/leer.csv" --into "$work" --check || true; } |
            sed -n 's/.* bis \([0-9.]*\)).*/\1/p')"
[ -n "$expected" ] || fail "die ausgelieferte Ziehungsdatei MS_Lotto.DAT ist leer"
echo "$out" | grep -qx "Letzte Ziehung: $expected" || fail "Ziehungen nicht geladen: $out"

# A second start keeps the user's files and brings back only what is missing.
printf '\176\176\000\000' > "$work/Jack.DAT"
rm "$work/Euro.DAT"
timeout 120 "$prefix/bin/ziehwart" --status > /dev/null || fail "zweiter Start misslingt"
[ "$(stat -c %s "$work/Jack.DAT")" = 4 ] || fail "Jack.DAT des Benutzers wurde überschrieben"
cmp -s -i 4 "$work/Euro.DAT" "$prefix/share/ziehwart/draws/Euro.DAT" || fail "Euro.DAT nicht ergänzt"

# A working directory given on the command line.
out="$(timeout 120 "$prefix/bin/ziehwart" "$tmp/anderer Ordner" --status)" || fail "Start mit Ordner"
echo "$out" | grep -qx "Arbeitsordner: $tmp/anderer Ordner" || fail "Ordner nicht benutzt: $out"
[ -e "$tmp/anderer Ordner/MS_Lotto.DAT" ] || fail "angegebener Ordner nicht gefüllt"
# A script never waits on a message box: a spoilt Ziehwart.ini is said on the error stream.
printf 'BrokerShopAddress=ftp://x\n' > "$tmp/anderer Ordner/Ziehwart.ini"
err="$(timeout 60 "$prefix/bin/ziehwart" "$tmp/anderer Ordner" --status 2>&1 >/dev/null)" ||
  fail "--status wartet auf eine Meldung oder misslingt"
echo "$err" | grep -q "BrokerShopAddress" || fail "Meldung zur Ziehwart.ini fehlt: $err"
echo "Installation geprüft."
