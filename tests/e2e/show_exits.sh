#!/usr/bin/env bash
# Other ways out of the real show: SIGTERM a few seconds into the show, and a folder without
# data.gm. Each ends with exit code 0 and leaves no unpack directory behind.
set -euo pipefail
build=${1:?build directory}
show="$build/show"
source "$(dirname "$0")/lib/xvfb_session.sh"

trap 'end_show_session' EXIT
begin_show_session "$show"

# SIGTERM while the first scene plays.
start_show
pid=$show_pid
sleep 3
ls "$TMPDIR" | grep -q temp_directory_for_tharnovelle || fail "no unpack directory while the show runs"
kill -TERM $pid
code=0
wait $pid || code=$?
[ "$code" -eq 0 ] || fail "exit code $code after SIGTERM"
[ -z "$(ls -A "$TMPDIR")" ] || fail "left behind after SIGTERM: $(ls -A "$TMPDIR")"

# No data.gm: the error box (on stderr without a display), then exit code 0 and nothing left.
rm data.gm
code=0
DISPLAY= SDL_AUDIODRIVER=dummy timeout 60 ./tharnovelle >/dev/null 2>"$work/stderr.txt" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code without data.gm"
grep -q "Critical error while unpacking! Sorry..." "$work/stderr.txt" || fail "no unpacking error: $(cat "$work/stderr.txt")"
[ -z "$(ls -A "$TMPDIR")" ] || fail "left behind without data.gm: $(ls -A "$TMPDIR")"
echo "e2e show_exits: ok"
