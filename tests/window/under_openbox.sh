#!/usr/bin/env bash
# Runs a program on a virtual X display managed by the openbox window manager, so
# that maximising, restoring and minimum sizes behave as on a desktop.
#   under_openbox.sh <program> [arguments...]
# Without a display of its own it runs itself under xvfb-run.
set -euo pipefail

if [ -z "${OSTREL_OPENBOX_INNER:-}" ]; then
  export OSTREL_OPENBOX_INNER=1
  # A random first number keeps clear of other virtual displays starting at the same time.
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 2560x1600x24" "$0" "$@"
fi

unset QT_QPA_PLATFORM
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
"$@"
