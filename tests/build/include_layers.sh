#!/usr/bin/env bash
# The layers point one way, in one line: platform → base → assets → render → scenes → app → tools →
# tests → bench. A file may include the project's headers only from its own folder or the ones
# before it; this lists every include that points up, between every pair of folders, and fails
# when there is one.
set -euo pipefail
root=${1:?repository root}
cd "$root"

order=(platform base assets render scenes app tools tests bench)

status=0
for ((i = 0; i < ${#order[@]}; i++)); do
  layer=${order[i]}
  allowed=" ${order[*]:0:i+1} "
  while IFS= read -r line; do
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
    # Only the project's own folders are layers; anything else is a system header.
    [[ " ${order[*]} " == *" $target "* ]] || continue
    if [[ "$allowed" != *" $target "* ]]; then
      echo "upward include: $line"
      status=1
    fi
  done < <(grep -rHnE '^\s*#\s*include "[^"]*/' "$layer" --include='*.h' --include='*.cpp' --include='*.c' || true)
done
[ $status -eq 0 ] && echo "include layers: ok"
exit $status
