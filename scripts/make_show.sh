#!/usr/bin/env bash
# Prepares build/show/: the show program and its data (data.gm, images/, music00.mp3, music01.mp3).
# The forge makes the data deterministically; it is rebuilt only when the forge has changed. Every
# build does the same (cmake/show_data.cmake, with the same stamp), so after a build this only
# confirms it; it stays for trees configured before the build made the data.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/show
cp -f build/bin/tharnovelle build/show/
forge=build/bin/tharnovelle-forge
stamp=build/show/.forge-stamp
if [ -x "$forge" ] && [ "$forge" -nt "$stamp" ]; then
  if "$forge" build build/show >build/forge.log 2>&1; then
    touch "$stamp"
  else
    echo "The data forge failed (see build/forge.log); the show runs with what it finds." >&2
  fi
fi
