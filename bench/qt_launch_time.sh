#!/usr/bin/env bash
# Launch time of the real program: from starting the process to its window being
# mapped on a virtual X display, several times over. Target: under 0.5 s.
#   bench/qt_launch_time.sh <path to ostrel> [runs]
# Needs xvfb-run and xdotool; the window is found by polling every 5 ms or so.
set -euo pipefail

program=$1 runs=${2:-5}
if [ -z "${OSTREL_LAUNCH_INNER:-}" ]; then
  export OSTREL_LAUNCH_INNER=1
  # A random first number keeps clear of other virtual displays starting at the same time.
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi
unset QT_QPA_PLATFORM

now_ms() { date +%s%3N; }
times=()
for _ in $(seq "$runs"); do
  begin=$(now_ms)
  "$program" &
  pid=$!
  until xdotool search --onlyvisible --name '^Ostrel Halvik 2006$' >/dev/null 2>&1; do
    sleep 0.005
    if [ $(( $(now_ms) - begin )) -gt 10000 ]; then
      echo "no window within 10 s" >&2
      kill "$pid"
      exit 1
    fi
  done
  times+=($(( $(now_ms) - begin )))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "launch to window shown, ms: $(echo $sorted)"
echo "median: $(printf '%s\n' $sorted | sed -n "$(( (runs + 1) / 2 ))p") ms"
