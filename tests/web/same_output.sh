#!/usr/bin/env bash
# Runs a native program and its WebAssembly build under node and compares what they
# print, byte for byte.
#   bash same_output.sh NATIVE_PROGRAM NODE PROGRAM_JS
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" >"$work/native"
"$2" "$3" >"$work/web"
if cmp -s "$work/native" "$work/web"; then
  echo "same, $(wc -l <"$work/native") lines"
else
  diff "$work/native" "$work/web" | head -20
  exit 1
fi
