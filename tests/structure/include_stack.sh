#!/usr/bin/env bash
# The core's folders form a strict stack: a file includes only its own folder and
# the folders below it. Prints every include that reaches up and fails on any.
#   include_stack.sh <src/core>
set -euo pipefail
core=$1
stack=(text regulator run platform plot mainwindow)
status=0
for level in "${!stack[@]}"; do
  folder=${stack[$level]}
  allowed=("${stack[@]:0:$((level + 1))}")
  for file in "$core/$folder"/*.[ch]pp; do
    [ -e "$file" ] || continue
    while IFS= read -r target; do
      ok=0
      for a in "${allowed[@]}"; do [ "$target" = "$a" ] && ok=1; done
      if [ "$ok" = 0 ]; then
        echo "upward include: ${file#"$core"/} includes $target/"
        status=1
      fi
    done < <(grep -ho '^#include "[a-z_]*/' "$file" | sed 's/#include "//; s#/$##' | sort -u)
  done
done
# Every folder of the core is in the stack.
for dir in "$core"/*/; do
  name=$(basename "$dir")
  printf '%s\n' "${stack[@]}" | grep -qx "$name" || { echo "folder outside the stack: $name"; status=1; }
done
exit $status
