#!/usr/bin/env bash
# kill -9 leaves a show's unpack directory behind (nothing runs in a process killed so); the next
# show's start removes it. It never removes the directory of a show still running: a second show
# started while another plays leaves the first one's alone, and both end cleanly.
set -euo pipefail
build=${1:?build directory}
source "$(dirname "$0")/lib/xvfb_session.sh"

unpack_directories() { ls "$TMPDIR" | grep '^temp_directory_for_tharnovelle\.' || true; }

trap 'kill ${show_pid:-} ${first_pid:-} 2>/dev/null || true; end_show_session' EXIT
begin_show_session "$build/show"
remember_desktop_and_folder

start_show
killed=$(unpack_directories)
[ -n "$killed" ] || fail "no unpack directory while the show runs"
kill -KILL "$show_pid"
wait "$show_pid" 2>/dev/null || true
[ -d "$TMPDIR/$killed" ] || fail "the killed show's directory went by itself"

start_show
first_pid=$show_pid
first=$(unpack_directories)
[ ! -e "$TMPDIR/$killed" ] || fail "the next start left the killed show's directory: $(ls -A "$TMPDIR")"
[ "$(wc -l <<<"$first")" -eq 1 ] && [ -d "$TMPDIR/$first" ] || fail "unpack directories after the next start: $(ls -A "$TMPDIR")"

# A second show while the first plays: both windows up, both directories there.
start_dialog
click_dialog "${dialog_lets_go[@]}"
for _ in $(seq 1 600); do
  [ "$(xdotool search --onlyvisible --name '^OpenGL window$' 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.1
done
[ "$(xdotool search --onlyvisible --name '^OpenGL window$' | wc -l)" -ge 2 ] || fail "the second show did not start"
kill -0 "$first_pid" 2>/dev/null || fail "the first show ended when the second started"
[ -d "$TMPDIR/$first" ] || fail "the second show's start removed the directory of the one playing"
[ "$(unpack_directories | wc -l)" -eq 2 ] || fail "unpack directories with two shows: $(ls -A "$TMPDIR")"

kill -TERM "$first_pid" "$show_pid"
wait_for_exit "$first_pid" 10
first_code=$exit_code
wait_for_exit "$show_pid" 10
expect_clean_way_out "two shows ended by SIGTERM" $((first_code + exit_code))
first_pid=
show_pid=
echo "e2e way_out_killed: ok"
