#!/usr/bin/env bash
# Screenshot tour through the windows of Ziehwart on a virtual X screen, under openbox (needs
# Xvfb, openbox, xdotool, x11-utils and imagemagick; not part of the test run).
#
# Usage: tour.sh DISPLAYNUM WxH SCALE OUTDIR [BINARY]
#   DISPLAYNUM  number of the X display to create (e.g. 11 for :11)
#   WxH         screen size in pixels (e.g. 1024x768)
#   SCALE       value for QT_SCALE_FACTOR (e.g. 1 or 2)
#   OUTDIR      where the screenshots and the logs go
#   BINARY      the program (default build-test/ziehwart of this checkout)
#
# The program is started in a fresh, empty working folder, so it seeds the folder with its
# shipped draw history. The tour drives it with the keyboard (menu mnemonics, arrow keys,
# Return, Escape) as a player would, and opens one window after the other:
#   start screen and menus, a statistics chart with its console, the draw list, the row
#   editor (with a question box and a file dialog), the row generator with its forms,
#   a system window, the draw comparison with the winnings report, the ticket print set-up
#   with its adjustment form, the ticket window and its range form, the quota dialog,
#   the draw entry, the about box, a file-open dialog and the help viewer.
#
# Output in OUTDIR:
#   NN_name.png    the whole screen, one per step
#   geometry.txt   per screenshot: every visible window (frame included), whether it lies
#                  wholly on the screen and how much of it is hidden under windows above
#                  it, open menus, and the window that has the keyboard
#   keys.txt       per key check: the key, the window that had the keyboard, how many
#                  pixels of the screen changed
#   tour.log       the course of the tour, with any step that failed
#   program.log    what the program wrote to stdout/stderr

set -u

if [ $# -lt 4 ]; then
    echo "usage: $0 DISPLAYNUM WxH SCALE OUTDIR [BINARY]" >&2
    exit 2
fi

DNUM=$1
SIZE=$2
SCALE=$3
# Whole-number arithmetic with a scale such as 1.5: SQ is SCALE squared in hundredths.
scaled() { awk -v v="$1" -v s="$SCALE" 'BEGIN { printf "%d", v * s }'; }
SQ=$(awk -v s="$SCALE" 'BEGIN { printf "%d", 100 * s * s }')
OUT=$4
BIN=${5:-$(cd "$(dirname "$0")/.." && pwd)/build-test/ziehwart}
SW=${SIZE%x*}
SH=${SIZE#*x}

if [ ! -x "$BIN" ]; then
    echo "program not found or not executable: $BIN" >&2
    exit 2
fi
if [ -e "/tmp/.X${DNUM}-lock" ]; then
    echo "display :$DNUM seems to be in use (/tmp/.X${DNUM}-lock exists)" >&2
    exit 2
fi

mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
rm -f "$OUT"/[0-9][0-9]_*.png "$OUT"/geometry.txt "$OUT"/keys.txt "$OUT"/tour.log

export DISPLAY=:$DNUM
LOG=$OUT/tour.log
GEOM=$OUT/geometry.txt
KEYS=$OUT/keys.txt
WORK=$(mktemp -d)            # the program's working folder, empty at the start
RUNTIME=$(mktemp -d)         # XDG runtime folder for Qt
TMPD=$(mktemp -d)            # scratch images
chmod 700 "$RUNTIME"

XVFB_PID=
WM_PID=
APP_PID=
FAILED=0

cleanup() {
    # Only the processes this script started, by their ids.
    for pid in $APP_PID $WM_PID; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null
            for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
            kill -9 "$pid" 2>/dev/null
        fi
    done
    if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
        kill "$XVFB_PID" 2>/dev/null
        for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$XVFB_PID" 2>/dev/null || break; sleep 0.2; done
        kill -9 "$XVFB_PID" 2>/dev/null
    fi
    wait 2>/dev/null
    rm -rf "$WORK" "$RUNTIME" "$TMPD"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

note() { echo "$*" | tee -a "$LOG"; }
fail() { FAILED=$((FAILED + 1)); note "FAILED: $*"; }
# opened PATTERN NAME WHAT [SECONDS]: waits for the window (15 s unless told); if it does not
# come, records the failure with a screenshot, tidies up and returns 1.
opened() {
    wait_win "$1" "${4:-15}" >/dev/null && return 0
    fail "$3 did not open"; shot "$2_FAILED"; back_to_main; return 1
}

# --- windows -------------------------------------------------------------------------------

# Visible windows whose name matches the (case-insensitive, extended) regular expression.
find_wins() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }
find_win() { find_wins "$1" | head -n 1; }

wait_win() {  # REGEX [SECONDS] -> prints the window id
    local re=$1 t=${2:-15} id end=$((SECONDS + ${2:-15}))
    while [ $SECONDS -le $end ]; do
        id=$(find_win "$re")
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.2
    done
    return 1
}

wait_gone() {  # REGEX [SECONDS]
    local re=$1 end=$((SECONDS + ${2:-10}))
    while [ $SECONDS -le $end ]; do
        [ -z "$(find_win "$re")" ] && return 0
        sleep 0.2
    done
    return 1
}

active_name() { xdotool getactivewindow getwindowname 2>/dev/null || echo "(none)"; }

wait_active() {  # REGEX [SECONDS]: the window with the keyboard has a matching name
    local re=$1 end=$((SECONDS + ${2:-10}))
    while [ $SECONDS -le $end ]; do
        active_name | grep -Eiq -- "$re" && return 0
        sleep 0.2
    done
    return 1
}

# Managed windows (with a frame) other than the main window, as "id name" lines.
other_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' || continue
        local n
        n=$(xdotool getwindowname "$id" 2>/dev/null)
        echo "$n" | grep -Eq '^Ziehwart V[0-9]' && continue
        echo "$id $n"
    done
}

wait_other() {  # REGEX over "id name" lines of other_windows (case-sensitive) [SECONDS]
    local end=$((SECONDS + ${2:-15})) w
    while [ $SECONDS -le $end ]; do
        w=$(other_windows | grep -E -- "$1" | head -n 1)
        if [ -n "$w" ]; then echo "$w"; return 0; fi
        sleep 0.2
    done
    return 1
}

wait_new_window() {  # [SECONDS] -> prints "id name" of a window beside the main window
    local end=$((SECONDS + ${1:-15})) w
    while [ $SECONDS -le $end ]; do
        w=$(other_windows | head -n 1)
        if [ -n "$w" ]; then echo "$w"; return 0; fi
        sleep 0.2
    done
    return 1
}

# --- screen --------------------------------------------------------------------------------

grab() { import -window root "$1" 2>/dev/null; }

changed_pixels() {  # A B -> number of differing pixels
    compare -metric AE "$1" "$2" null: 2>&1 | awk '{printf "%d\n", $1}'
}

# Waits until the screen stops changing (a blinking caret is allowed for).
settle() {
    local limit=$((2 * SQ)) d
    sleep 0.3
    grab "$TMPD/prev.png"
    for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do
        sleep 0.35
        grab "$TMPD/cur.png"
        d=$(changed_pixels "$TMPD/prev.png" "$TMPD/cur.png")
        [ "${d:-0}" -lt "$limit" ] && return 0
        mv "$TMPD/cur.png" "$TMPD/prev.png"
    done
    return 1
}

# Records every visible window of the moment: managed windows with their frame, from the
# bottom of the stacking order to the top, with the share of each frame hidden under the
# windows above it; then open menus.
record_geometry() {  # SHOTNAME
    local shot=$1 id hex name info ax ay w h ext l r t b fx fy fw fh on
    local -a rects=() lines=()
    {
        echo "== $shot   (screen ${SW}x${SH}, QT_SCALE_FACTOR=$SCALE)"
        echo "   keyboard: $(active_name)"
        for hex in $(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# *//p' | tr -d ','); do
            id=$((hex))
            info=$(xwininfo -id "$id" 2>/dev/null) || continue
            echo "$info" | grep -q 'Map State: IsViewable' || continue
            name=$(xdotool getwindowname "$id" 2>/dev/null)
            ax=$(echo "$info" | awk '/Absolute upper-left X/ {print $4}')
            ay=$(echo "$info" | awk '/Absolute upper-left Y/ {print $4}')
            w=$(echo "$info" | awk '/^  Width:/ {print $2}')
            h=$(echo "$info" | awk '/^  Height:/ {print $2}')
            ext=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p')
            [ -n "$ext" ] || ext="0, 0, 0, 0"
            IFS=', ' read -r l r t b <<<"$ext"
            fx=$((ax - l)); fy=$((ay - t)); fw=$((w + l + r)); fh=$((h + t + b))
            if [ $fx -ge 0 ] && [ $fy -ge 0 ] && [ $((fx + fw)) -le "$SW" ] && [ $((fy + fh)) -le "$SH" ]; then
                on=yes
            else
                on=NO
            fi
            rects+=("$fx $fy $fw $fh")
            lines+=("$(printf 'window on-screen=%-3s frame=%dx%d%+d%+d  client=%dx%d%+d%+d' \
                "$on" "$fw" "$fh" "$fx" "$fy" "$w" "$h" "$ax" "$ay")|$name")
        done
        local covered i=0
        covered=$(printf '%s\n' "${rects[@]}" | awk '
            { x[NR] = $1; y[NR] = $2; w[NR] = $3; h[NR] = $4 }
            END {
                for (i = 1; i <= NR; i++) {
                    sx = int(w[i] / 80); if (sx < 2) sx = 2
                    sy = int(h[i] / 80); if (sy < 2) sy = 2
                    n = 0; c = 0
                    for (px = x[i] + sx / 2; px < x[i] + w[i]; px += sx)
                        for (py = y[i] + sy / 2; py < y[i] + h[i]; py += sy) {
                            n++
                            for (j = i + 1; j <= NR; j++)
                                if (px >= x[j] && px < x[j] + w[j] && py >= y[j] && py < y[j] + h[j]) { c++; break }
                        }
                    printf "%d\n", (n ? int(100 * c / n + 0.5) : 0)
                }
            }')
        for covered in $covered; do
            printf '   %s  hidden=%3d%%  "%s"\n' "${lines[$i]%%|*}" "$covered" "${lines[$i]#*|}"
            i=$((i + 1))
        done
        # Open menus: unmanaged windows directly on the root window.
        for id in $(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ {print $1}'); do
            info=$(xwininfo -id "$id" 2>/dev/null) || continue
            echo "$info" | grep -q 'Map State: IsViewable' || continue
            echo "$info" | grep -q 'Override Redirect State: yes' || continue
            ax=$(echo "$info" | awk '/Absolute upper-left X/ {print $4}')
            ay=$(echo "$info" | awk '/Absolute upper-left Y/ {print $4}')
            w=$(echo "$info" | awk '/^  Width:/ {print $2}')
            h=$(echo "$info" | awk '/^  Height:/ {print $2}')
            [ "$w" -gt 4 ] && [ "$h" -gt 4 ] || continue
            if [ "$ax" -ge 0 ] && [ "$ay" -ge 0 ] && [ $((ax + w)) -le "$SW" ] && [ $((ay + h)) -le "$SH" ]; then
                on=yes
            else
                on=NO
            fi
            printf '   %-6s on-screen=%-3s frame=%dx%d%+d%+d  (menu or pop-up)\n' popup "$on" "$w" "$h" "$ax" "$ay"
        done
    } >>"$GEOM"
}

N=0
LAST=
shot() {  # NAME: the whole screen as OUTDIR/NN_NAME.png
    N=$((N + 1))
    local f
    f=$(printf '%02d_%s.png' "$N" "$1")
    settle || note "   (screen still changing before $f)"
    grab "$OUT/$f"
    record_geometry "$f"
    LAST=$OUT/$f
    note "shot $f   [keyboard: $(active_name)]"
}

# Types a key into whatever window has the keyboard and records whether the screen reacted.
keycheck() {  # LABEL KEY... (arguments for "xdotool key", or "type:TEXT")
    local label=$1; shift
    local who prev k d reacted=no
    prev=$(basename "$LAST")
    settle >/dev/null
    grab "$TMPD/before.png"     # the screen just before the keys (as in the previous shot)
    who=$(active_name)
    for k in "$@"; do
        case $k in
            type:*) xdotool type --delay 120 "${k#type:}" ;;
            *) xdotool key "$k" ;;
        esac
        sleep 0.15
    done
    shot "$label"
    d=$(changed_pixels "$TMPD/before.png" "$LAST")
    [ "${d:-0}" -ge $((SQ / 5)) ] && reacted=yes
    printf '%-28s keys=%-22s keyboard=%-36s changed_pixels=%-8s reacted=%s  (%s -> %s)\n' \
        "$label" "$*" "\"$who\"" "$d" "$reacted" "$prev" "$(basename "$LAST")" >>"$KEYS"
    note "   key check $label: $* -> $d pixels changed (reacted=$reacted)"
}

menu() {  # ALT-LETTER [KEYS...]: opens a menu with Alt+letter, then types the keys
    xdotool key "alt+$1"
    sleep 0.5
    shift
    local k
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.25
    done
}

# Closes whatever is open back to the main window (used after a failed step).
popups_open() {
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
    done
    return 1
}

back_to_main() {
    local i
    for i in 1 2 3 4 5 6; do
        [ -z "$(other_windows)" ] && ! popups_open && return 0
        xdotool key Escape
        sleep 0.6
    done
    [ -z "$(other_windows)" ]
}

close_with() {  # REGEX KEY...: presses the keys until the window named REGEX is gone
    local re=$1; shift
    local k
    for k in "$@"; do
        xdotool key "$k"
        wait_gone "$re" 4 && return 0
    done
    fail "window \"$re\" did not close with: $*"
    return 1
}

# --- start-up ------------------------------------------------------------------------------

note "tour: display :$DNUM ${SW}x${SH}, QT_SCALE_FACTOR=$SCALE, program $BIN"
note "working folder: $WORK"

Xvfb ":$DNUM" -screen 0 "${SW}x${SH}x24" -nolisten tcp >"$OUT/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
xdpyinfo >/dev/null 2>&1 || { note "X server did not start"; exit 1; }

openbox --sm-disable >"$OUT/openbox.log" 2>&1 &
WM_PID=$!
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.2
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || note "window manager did not announce itself"

# Pointer out of the way, so that no hover highlight changes the pictures.
xdotool mousemove $((SW - 1)) $((SH - 1))

LANG=${TOUR_LANG:-de_DE.UTF-8} QT_SCALE_FACTOR=$SCALE QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$RUNTIME \
    "$BIN" "$WORK" >"$OUT/program.log" 2>&1 &
APP_PID=$!

MAIN=$(wait_win '^Ziehwart V[0-9]' 30) || { note "main window did not appear"; grab "$OUT/00_nostart.png"; exit 1; }
wait_active '^Ziehwart V[0-9]' 10 || note "main window did not get the keyboard"

# --- 1: start screen and a menu ------------------------------------------------------------

step1() {
    note "-- 1 start screen and menus"
    shot start
    menu s
    shot menu_statistik
    xdotool key Escape; sleep 0.3
    menu z
    shot menu_ziehwart
    xdotool key Escape; sleep 0.3
    # Systeme shares its access key with Statistik: reached from the first menu with Right.
    menu z Right Right Right Right v
    shot menu_systeme_voll
    xdotool key Escape Escape Escape; sleep 0.4
}

# --- 2: statistics chart with its console --------------------------------------------------

step2() {
    note "-- 2 statistics: Häufigkeit with the console"
    menu s Return          # the first item, "Häufigkeit"
    opened '^Auswahl-Konsole$' stat "statistics console" 20 || return
    shot stat_haeufigkeit_console
    keycheck stat_key_minus minus
    keycheck stat_key_plus plus
    # Escape leaves the console (and skips the Superzahl chart that would follow on OK).
    close_with '^Auswahl-Konsole$' Escape Escape
    wait_active '^Ziehwart V[0-9]' 5 || note "   keyboard did not return to the main window"
    shot stat_closed
}

# --- 3: draw list --------------------------------------------------------------------------

step3() {
    note "-- 3 draw list"
    menu d a
    opened '^Bisherige Ziehungen anzeigen$' drawlist "draw list" || return
    shot drawlist
    keycheck drawlist_key_home Home
    close_with '^Bisherige Ziehungen anzeigen$' Escape o
}

# --- 4: row editor -------------------------------------------------------------------------

step4() {
    note "-- 4 row editor"
    menu r e
    opened '^Anzeige bzw. Eingabe der Reihen$' roweditor "row editor" || return
    shot roweditor
    # Digits must go to the editing line, not to the SuperZahl field.
    keycheck roweditor_key_digits type:120533071941
    # "D" asks whether to print: a question box must come up in front.
    xdotool key d
    if wait_other '^[0-9]+ Ziehwart$' 10 >/dev/null; then
        shot roweditor_question_box
        close_with '^Ziehwart$' n Escape
    else
        fail "row editor: key D brought no question box"
        shot roweditor_key_d_FAILED
    fi
    # "S" saves: a file dialog.
    xdotool key s
    local w
    if w=$(wait_win '^Reihen speichern' 10); then
        shot roweditor_save_dialog
        close_with '^Reihen speichern' Escape
    else
        fail "row editor: key S brought no save dialog"
        shot roweditor_key_s_FAILED
    fi
    wait_active '^Anzeige bzw. Eingabe der Reihen$' 5 || note "   keyboard did not return to the row editor"
    close_with '^Anzeige bzw. Eingabe der Reihen$' Escape o
}

# --- 5: row generator ----------------------------------------------------------------------

step5() {
    note "-- 5 row generator"
    menu r g
    opened '^QuickTipp' generator "row generator's QuickTipp window" || return
    shot generator
    keycheck generator_key_12_return type:12 Return  # bank number 12 (must not reach the QuickTipp field)
    keycheck generator_key_q q                       # Quicktipp
    keycheck generator_key_i i                       # Inverter
    keycheck generator_key_l l                       # Löschen
    xdotool key g
    if wait_win 'G/U-Filter' 10 >/dev/null; then
        shot generator_gu_filter
        close_with 'G/U-Filter' Escape
    else
        fail "generator: key G brought no filter form"; shot generator_key_g_FAILED
    fi
    xdotool key t
    if wait_win 'T/H-Filter' 10 >/dev/null; then
        shot generator_th_filter
        close_with 'T/H-Filter' Escape
    else
        fail "generator: key T brought no filter form"; shot generator_key_t_FAILED
    fi
    keycheck generator_key_q_again q
    close_with '^QuickTipp' Escape Escape
    wait_active '^Ziehwart V[0-9]' 5 || note "   keyboard did not return to the main window"
    shot generator_closed
}

# --- 6: system window ----------------------------------------------------------------------

step6() {
    note "-- 6 system window: 3er Garantie, 14 Zahlen in 25 Reihen"
    # Systeme (reached with Right from the first menu), sub-menu "3er Garantie", first item.
    menu z Right Right Right Right 3
    shot menu_systeme_3er
    xdotool key Return
    sleep 1
    shot system_window
    keycheck system_key_q q                # random marks
    keycheck system_key_l l                # clear the marks
    keycheck system_key_5_return type:5 Return   # mark number 5
    xdotool key Escape
    sleep 1
    shot system_closed
    local d
    d=$(changed_pixels "$OUT/01_start.png" "$LAST")
    note "   after leaving the system window, $d pixels differ from the start screen"
}

# --- 7: comparison and winnings report -----------------------------------------------------

step7() {
    note "-- 7 draw comparison and winnings report"
    menu a v
    sleep 1
    shot comparison
    keycheck comparison_key_minus minus
    keycheck comparison_key_plus plus
    keycheck comparison_key_minus2 minus
    xdotool key g
    if wait_win '^Gewinnverteilung$' 10 >/dev/null; then
        shot winnings_report
        close_with '^Gewinnverteilung$' Escape o
    else
        fail "comparison: key G brought no winnings report"; shot winnings_report_FAILED
    fi
    xdotool key Escape
    sleep 1
    shot comparison_closed
}

# --- 8: ticket print set-up and ticket window ----------------------------------------------

SETUP_WIN=
open_print_setup() {  # [shot]: sets SETUP_WIN to the form's window id
    # Reihen: Laden, Sichern, Editieren, Sortieren, Löschen, Generator, Scheindruck.
    menu r Down Down Down Down Down Down
    [ "${1:-}" = shot ] && shot menu_reihen_scheindruck
    xdotool key Return
    SETUP_WIN=$(wait_win '^Scheindruck$' 15)
}

print_adjust() {  # WINDOW-ID of the set-up form
    # "Anpassen..." shares its access key with "ABO": clicked at its place in the form.
    xdotool mousemove --window "$1" "$(scaled 229)" "$(scaled 251)" click 1
    xdotool mousemove $((SW - 1)) $((SH - 1))
    if wait_win '^Druck anpassen' 10 >/dev/null; then
        shot print_adjust
        close_with '^Druck anpassen' Escape
        wait_win '^Scheindruck$' 5 >/dev/null || note "   set-up form did not come back"
    else
        fail "print set-up: Anpassen brought no adjustment form"; shot print_adjust_FAILED
    fi
    wait_active '^Scheindruck$' 5 || note "   keyboard not in the set-up form"
}

step8() {
    note "-- 8 ticket print set-up, adjustment, ticket window, range form"
    local w adjusted=no
    if ! open_print_setup shot; then
        fail "print set-up did not open"; shot setup_FAILED; back_to_main; return
    fi
    w=$SETUP_WIN
    shot print_setup
    # Return, right after opening, should press the default button "Drucken...".
    xdotool key Return
    if wait_win '^Scheindruck: Bitte Schein' 4 >/dev/null; then
        echo "print_setup_return        keys=Return  -> ticket window opened (default button pressed)" >>"$KEYS"
    else
        echo "print_setup_return        keys=Return  -> nothing happened (default button \"Drucken...\" not pressed)" >>"$KEYS"
        note "   Return in the fresh set-up form did not press \"Drucken...\""
        shot print_setup_after_return
        print_adjust "$w"
        adjusted=yes
        xdotool key alt+d     # "Drucken..."
    fi
    opened '^Scheindruck: Bitte Schein' ticket "ticket window" || return
    wait_win '^Bitte beachten' 5 >/dev/null || note "   no \"Bitte beachten...\" window"
    shot ticket_window
    xdotool key alt+m     # "MultiDruck"
    if wait_win '^MultiDruck' 10 >/dev/null; then
        shot ticket_range_form
        close_with '^MultiDruck' Escape
    else
        fail "ticket window: Alt+M brought no range form"; shot ticket_range_FAILED
    fi
    close_with '^Scheindruck: Bitte Schein' Escape alt+a
    wait_gone '^Bitte beachten' 5 || fail "\"Bitte beachten...\" stayed open after the ticket window closed"
    shot ticket_closed
    if [ $adjusted = no ]; then
        # The adjustment form once more from a fresh set-up form, which is then closed.
        if open_print_setup; then
            print_adjust "$SETUP_WIN"
            close_with '^Scheindruck$' Escape
        else
            fail "print set-up did not open a second time"
        fi
    fi
}

# --- 9: other forms ------------------------------------------------------------------------

step9() {
    note "-- 9 other forms"
    menu a e
    if opened '^Einstellung' quota "quota dialog" 10; then
        shot quota_dialog
        close_with '^Einstellung' Escape
    fi

    menu d n Return      # "nachtragen" shares its key with "Net-Update": highlighted, then Return
    if opened '^Aktuelle Ziehungen nachtragen$' draw_entry "draw entry" 10; then
        shot draw_entry
        keycheck draw_entry_key_digits type:05
        close_with '^Aktuelle Ziehungen nachtragen$' o Escape
    fi

    menu h z
    if opened 'ber Ziehwart$' about "about box" 10; then
        shot about_box
        close_with 'ber Ziehwart$' Escape
    fi

    menu r Return        # Laden (the first item; its access key is shared with Löschen)
    local w
    if w=$(wait_new_window 10); then
        if [ "${w#* }" = "Ziehwart" ]; then
            # The question about rows not yet saved comes first: "Verwerfen" goes on.
            shot load_rows_question
            xdotool key v
            sleep 0.5
            w=$(wait_new_window 10) || w=
        fi
    fi
    if [ -n "$w" ]; then
        shot load_rows_dialog
        note "   file dialog: ${w#* }"
        xdotool key Escape
        sleep 1
        back_to_main || fail "could not get back from the load dialog"
    else
        fail "Reihen > Laden brought no dialog"; shot load_FAILED
    fi

    xdotool key F1
    if wait_win 'Anleitung' 10 >/dev/null; then
        shot help_viewer
        xdotool key Escape
        if ! wait_gone 'Anleitung' 2; then
            note "   help viewer does not close with Escape; closed by the window manager (Alt+F4)"
            close_with 'Anleitung' alt+F4
        fi
    else
        fail "F1 brought no help viewer"; shot help_FAILED
    fi
    wait_active '^Ziehwart V[0-9]' 5 || note "   keyboard did not return to the main window"
    shot back_at_start
}

quit_program() {
    note "-- quit with Ziehwart > Beenden"
    menu z b
    local w
    if w=$(wait_new_window 3); then
        shot quit_question
        note "   on quitting: window \"${w#* }\""
        xdotool key v     # "Verwerfen", if it is the question about unsaved rows
    fi
    local end=$((SECONDS + 10))
    while [ $SECONDS -le $end ] && kill -0 "$APP_PID" 2>/dev/null; do sleep 0.2; done
    if kill -0 "$APP_PID" 2>/dev/null; then
        fail "program still running after Beenden"
        shot quit_FAILED
    else
        wait "$APP_PID"; note "program ended, exit status $?"
        APP_PID=
    fi
}

run_step() {
    back_to_main || fail "windows still open before $1: $(other_windows | tr '\n' ';')"
    "$1"
}

for s in step1 step2 step3 step4 step5 step6 step7 step8 step9; do
    run_step "$s"
done
back_to_main || fail "windows left open at the end: $(other_windows | tr '\n' ';')"
quit_program

note "done: $N screenshots, $FAILED failed steps"
note "$(grep -c 'on-screen=NO' "$GEOM") window records not wholly on screen (see geometry.txt)"
note "$(grep -v '"Ziehwart V[0-9]' "$GEOM" | awk -F'hidden=' 'NF > 1 && $2 + 0 >= 90' | wc -l) window records (besides the main window) at least 90% hidden under other windows"
exit 0
