#!/usr/bin/env bash
# Runs a command on a virtual X screen of its own under openbox, as on a player's desktop
# (window frames, placement and the window system's rounding at a scale such as 1.5):
#   on_x_screen.sh WIDTHxHEIGHT COMMAND [ARGS...]
# Needs Xvfb, openbox and xprop (scripts/setup-deps.sh installs them).
set -euo pipefail
size="$1"
shift
tmp="$(mktemp -d)"
xvfb="" wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 1 600); do
  [ -s "$tmp/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$tmp/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$tmp/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$tmp/display")"

openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 1 600); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm" 2>/dev/null || { cat "$tmp/openbox.log" >&2; exit 1; }
  sleep 0.05
done

export QT_QPA_PLATFORM=xcb ZW_SCREEN_ON_X=1
"$@"
