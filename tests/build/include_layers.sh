#!/usr/bin/env bash
# The layers point one way: platform → render and assets → scenes → app → tools. A file may include
# the project's headers only from its own layer or the ones below it; this lists every include that
# points up and fails when there is one.
set -euo pipefail
root=${1:?repository root}
cd "$root"

# The folders a file in each layer may include from.
declare -A allowed=(
  [platform]="platform"
  [render]="platform render assets"
  [assets]="platform render assets"
  [scenes]="platform render assets scenes"
  [app]="platform render assets scenes app"
)

status=0
for layer in "${!allowed[@]}"; do
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
    if ! grep -qw -- "$target" <<<"${allowed[$layer]}"; then
      echo "upward include: $line"
      status=1
    fi
  done < <(grep -rHn '^#include "[^"]*/' "$layer" --include='*.h' --include='*.cpp' || true)
done
[ $status -eq 0 ] && echo "include layers: ok"
exit $status
