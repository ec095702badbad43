#!/usr/bin/env bash
# The stack check must see through nested folders: a copy of the core with one
# upward include planted in a nested folder fails it, and names the file.
#   include_stack_catches.sh <include_stack.sh> <src/core>
set -euo pipefail
check=$1
core=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$core" "$work/core"
bash "$check" "$work/core" >/dev/null || { echo "the unchanged core fails the check"; exit 1; }
mkdir -p "$work/core/text/nested/deeper"
printf '#include "mainwindow/ostrel_dlg.hpp"\n' > "$work/core/text/nested/deeper/planted.hpp"
if out=$(bash "$check" "$work/core"); then
  echo "an upward include from a nested folder passed the check"
  exit 1
fi
grep -q "text/nested/deeper/planted.hpp includes mainwindow/" <<<"$out" ||
  { echo "the report does not name the planted include: $out"; exit 1; }
