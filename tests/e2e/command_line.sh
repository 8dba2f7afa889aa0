#!/usr/bin/env bash
# The show's command line, with no display at all: --help and --version print and exit 0 having
# opened nothing (no window, no unpack directory, no file in the folder), an unknown argument is a
# usage error with exit code 2, and a start with no display says so in one line and exits 1
# instead of playing to nobody.
set -euo pipefail
build=${1:?build directory}
source "$(dirname "$0")/lib/xvfb_session.sh"  # fail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp" "$work/start"
cp -r "$build/show/." "$work/start/"
cd "$work/start"
before=$(find . | sort)

# No display of any kind, and the dummy sound driver: what a start may reach is only what it
# finds by itself.
bare() { env -i PATH=/usr/bin:/bin HOME="$work" TMPDIR="$work/tmp" SDL_AUDIODRIVER=dummy "$@"; }

bare ./tharnovelle --help >"$work/out" 2>"$work/err" || fail "--help: exit code $?"
head -n 1 "$work/out" | grep -qx 'usage: tharnovelle \[--help | --version\]' || fail "--help printed: $(cat "$work/out")"
grep -q 'F12' "$work/out" || fail "--help does not name F12: $(cat "$work/out")"
[ ! -s "$work/err" ] || fail "--help wrote to stderr: $(cat "$work/err")"

bare ./tharnovelle --version >"$work/out" 2>"$work/err" || fail "--version: exit code $?"
grep -qx 'tharnovelle [0-9][0-9.]*' "$work/out" || fail "--version printed: $(cat "$work/out")"

for args in "--fullscreen" "--help --version" "-x"; do
  code=0
  # shellcheck disable=SC2086  # the words of each case
  bare ./tharnovelle $args >"$work/out" 2>"$work/err" || code=$?
  [ "$code" -eq 2 ] || fail "'$args': exit code $code, not 2"
  grep -q '^usage: tharnovelle' "$work/err" || fail "'$args': no usage on stderr: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "'$args': wrote to stdout: $(cat "$work/out")"
done

code=0
bare timeout 60 ./tharnovelle >"$work/out" 2>"$work/err" || code=$?
[ "$code" -eq 1 ] || fail "no display: exit code $code, not 1: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "no display: not one line: $(cat "$work/err")"
grep -q '^tharnovelle: no display' "$work/err" || fail "no display: $(cat "$work/err")"

[ -z "$(ls -A "$work/tmp")" ] || fail "left in TMPDIR: $(ls -A "$work/tmp")"
[ "$(find . | sort)" = "$before" ] || fail "the start folder changed: $(diff <(echo "$before") <(find . | sort))"
echo "e2e command_line: ok"
