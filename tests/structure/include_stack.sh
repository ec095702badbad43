#!/usr/bin/env bash
# The core's folders form a strict stack: a file, at any depth below a top-level
# folder, includes only that folder and the folders below it. Prints every include
# that reaches up and fails on any.
#   include_stack.sh <src/core>
set -euo pipefail
core=$1
# From the bottom up.
stack=(text regulator run ui form io plot runlist analysis_view mainwindow)
status=0
level_of() {
  local i
  for i in "${!stack[@]}"; do [ "${stack[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}
for dir in "$core"/*/; do
  folder=$(basename "$dir")
  level=$(level_of "$folder")
  if [ "$level" -lt 0 ]; then
    echo "folder outside the stack: $folder"
    status=1
    continue
  fi
  while IFS= read -r -d '' file; do
    while IFS= read -r target; do
      target_level=$(level_of "$target")
      if [ "$target_level" -lt 0 ] || [ "$target_level" -gt "$level" ]; then
        echo "upward include: ${file#"$core"/} includes $target/"
        status=1
      fi
    done < <(grep -ho '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]*/' "$file" |
             sed 's/.*"//; s#/$##' | sort -u)
  done < <(find "$dir" -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.in' \) -print0)
done
exit $status
