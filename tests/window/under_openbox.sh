#!/usr/bin/env bash
# Runs a program on a virtual X display managed by the openbox window manager, so
# that maximising, restoring and minimum sizes behave as on a desktop.
#   [OSTREL_SCREEN=WxHxD] under_openbox.sh <program> [arguments...]
# Without a display of its own it runs itself under xvfb-run, on a screen of
# OSTREL_SCREEN (2560x1600x24 unless set).
set -euo pipefail

if [ -z "${OSTREL_OPENBOX_INNER:-}" ]; then
  export OSTREL_OPENBOX_INNER=1
  # A random first number keeps clear of other virtual displays starting at the same time.
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 ${OSTREL_SCREEN:-2560x1600x24} -noreset" "$0" "$@"
fi

unset QT_QPA_PLATFORM
# The window must not appear before the window manager has taken the display:
# openbox runs its start-up command once it manages the screen.
ready=$(mktemp -u)
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; rm -f "$ready"' EXIT
for _ in $(seq 100); do
  [ -e "$ready" ] && break
  sleep 0.1
done
"$@"
