#!/usr/bin/env bash
# A library the build needs but the machine lacks stops the configuration with the library's name
# and the Debian package to install, not the compiler with a missing header: here xxHash (the
# capture tool's), hidden from pkg-config while every other module stays.
set -euo pipefail
root=${1:?source folder}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/pc"
for dir in $(pkg-config --variable pc_path pkg-config | tr ':' ' '); do
  [ -d "$dir" ] || continue
  for pc in "$dir"/*.pc; do
    [ -e "$pc" ] && [ "$(basename "$pc")" != libxxhash.pc ] && ln -sf "$pc" "$work/pc/"
  done
done
[ -e "$work/pc/sdl2.pc" ] || fail "no sdl2.pc found to keep"
code=0
PKG_CONFIG_LIBDIR="$work/pc" cmake -S "$root" -B "$work/build" -G Ninja -DTHARNOVELLE_TESTS=OFF \
  >"$work/out" 2>&1 || code=$?
[ "$code" -ne 0 ] || fail "configured without xxHash"
grep -q 'Tharnovelle needs libxxhash (Debian: apt-get install libxxhash-dev)' "$work/out" ||
  fail "no word of xxHash: $(grep -A3 Error "$work/out")"
[ "$(grep -c 'CMake Error' "$work/out")" -eq 1 ] || fail "more than the one error: $(grep -A3 Error "$work/out")"
echo "build missing_library: ok"
