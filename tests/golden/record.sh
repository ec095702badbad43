#!/usr/bin/env bash
# Records what ostrel-sim prints and writes for every case of cases.txt: the JSON
# summary as printed, and the SHA-256 of each CSV file it writes (every sample and
# the current curve of each of the four plots, in both CSV dialects).
#   bash tests/golden/record.sh path/to/ostrel-sim tests/golden/recorded
set -euo pipefail
sim=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
while IFS='|' read -r name args; do
  case "$name" in ''|'#'*) continue ;; esac
  rm -f "$work"/*
  # shellcheck disable=SC2086
  "$sim" $args --json --samples="$work/samples.csv" \
      --curve=1012:"$work/1012.csv" --curve=1013:"$work/1013.csv:comma" \
      --curve=1020:"$work/1020.csv" --curve=1021:"$work/1021.csv:comma" \
      >"$out/$name.json" 2>/dev/null && status=0 || status=$?
  {
    echo "status $status"
    for f in samples 1012 1013 1020 1021; do
      if [ -f "$work/$f.csv" ]; then echo "$f $(sha256sum <"$work/$f.csv" | cut -d' ' -f1)"
      else echo "$f none"; fi
    done
  } >"$out/$name.files"
done <"$here/cases.txt"
