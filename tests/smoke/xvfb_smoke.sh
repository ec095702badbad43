#!/usr/bin/env bash
# Smoke run of the real program on a virtual X display: it starts, its window
# appears, a screenshot of the screen is taken, and Escape closes it with exit 0.
#   xvfb_smoke.sh <ostrel> <grab_screen> <screenshot.png>
# Without a display of its own it runs itself under xvfb-run.
set -euo pipefail

program=$1 grab=$2 shot=$3

if [ -z "${OSTREL_SMOKE_INNER:-}" ]; then
  export OSTREL_SMOKE_INNER=1
  # A random first number keeps clear of other virtual displays starting at the same time.
  # -noreset: the server would otherwise reset when its last client leaves (the check
  # below), and the program's connection may fall into that reset.
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

unset QT_QPA_PLATFORM
# The display answers before the program is started, so that a server that is slow
# to take connections is not taken for a program that cannot open it.
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.05
done
xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "smoke: the display $DISPLAY does not answer" >&2; exit 1; }
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=""
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --name '^Ostrel Halvik 2006$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "smoke: the program ended before its window appeared" >&2; exit 1; }
  sleep 0.05
done
[ -n "$window" ] || { echo "smoke: no window within 10 s" >&2; exit 1; }

sleep 1  # let the first paint finish
"$grab" "$shot"
echo "smoke: screenshot in $shot"

xdotool windowfocus --sync "$window"
xdotool key Escape
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$pid" 2>/dev/null; then
  echo "smoke: Escape did not close the window" >&2
  exit 1
fi
trap - EXIT
wait "$pid"
