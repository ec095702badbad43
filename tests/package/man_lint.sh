#!/usr/bin/env bash
# Renders each manual page (troff source, plain or gzipped) with every groff
# warning on, and lints it with mandoc where mandoc is installed. Any message fails.
# Usage: man_lint.sh PAGE...
set -euo pipefail
export LC_ALL=C.UTF-8

status=0
for page in "$@"; do
  text="$(zcat -f -- "$page")"
  messages="$(groff -Kutf8 -ww -man -Tutf8 -z 2>&1 <<<"$text" || echo "groff failed")"
  if command -v mandoc >/dev/null; then
    lint="$(mandoc -T lint 2>&1 <<<"$text" | sed 's/^mandoc: <stdin>/mandoc/' || true)"
    messages="${messages:+$messages${lint:+$'\n'}}$lint"
  fi
  if [ -n "$messages" ]; then
    printf '%s:\n%s\n' "$page" "$messages" >&2
    status=1
  fi
done
exit $status
