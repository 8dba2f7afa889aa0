#!/usr/bin/env bash
# The menu entry passes desktop-file-validate, and every man page renders with man --warnings
# (groff's warnings) without a word on stderr at the usual width. The pages' version and the
# changelog's latest entry are the project's.
set -euo pipefail
root=${1:?source folder}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v desktop-file-validate >/dev/null || { echo "SKIP: desktop-file-validate (desktop-file-utils) is not installed"; exit 77; }
command -v man >/dev/null || { echo "SKIP: man (man-db) is not installed"; exit 77; }

desktop-file-validate "$root/packaging/tharnovelle.desktop" || fail "desktop-file-validate refuses the menu entry"
grep -qx 'Categories=Game;' "$root/packaging/tharnovelle.desktop" || fail "not in the Games menu"
grep -qx 'Terminal=false' "$root/packaging/tharnovelle.desktop" || fail "the entry asks for a terminal"

version=$(sed -n 's/^project(tharnovelle VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"
for page in "$root"/man/*.[16]; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  grep -q "tharnovelle $version" <<<"$text" || fail "$(basename "$page") does not say version $version"
  grep -q '^NAME' <<<"$text" || fail "$(basename "$page") has no NAME section"
done
changelog=$(head -n 1 "$root/packaging/changelog")
[ "$changelog" = "tharnovelle ($version) unstable; urgency=medium" ] || fail "the changelog begins: $changelog"
echo "build packaging_files: ok"
