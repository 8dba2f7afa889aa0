#!/usr/bin/env bash
# The layers point one way, in one line: platform → base → assets → render → scenes → app → tools →
# tests → bench. A file may include the project's headers only from its own folder or the ones
# before it; this lists every include that points up, between every pair of folders, and fails
# when there is one. It also checks that platform/platform.h lists every platform service used.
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

# platform/platform.h is the whole list of platform services: every platform header included from
# outside platform/ must be listed there.
while IFS= read -r header; do
  if ! grep -q "^#include \"$header\"" platform/platform.h; then
    echo "platform service not listed in platform/platform.h: $header"
    status=1
  fi
done < <(grep -rhoE '^\s*#\s*include "platform/[^"]+"' "${order[@]:1}" --include='*.h' --include='*.cpp' --include='*.c' |
         sed -E 's/.*"(platform\/[^"]+)"/\1/' | sort -u)
[ $status -eq 0 ] && echo "include layers: ok"
exit $status
