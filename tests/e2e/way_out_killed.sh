#!/usr/bin/env bash
# kill -9 leaves a show's unpack directory behind (nothing runs in a process killed so); the next
# start removes it. It never removes the directory of a show still running: of two shows started
# together, each keeps its own and both play, and both end cleanly.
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

# Two shows at once, started one right after the other (a playing show covers the screen and
# keeps the pointer, so the second dialog is pressed before the first show appears): the second
# start's clean-up runs while the first show owns its new directory.
start_dialog
first_pid=$show_pid
first_dialog=$dialog_window
env SDL_AUDIODRIVER=dummy ./tharnovelle >>"$work/stdout.txt" 2>>"$work/stderr.txt" &
show_pid=$!
dialog_window=
for _ in $(seq 1 300); do
  dialog_window=$(xdotool search --all --onlyvisible --pid "$show_pid" --name '^Choose your destiny$' 2>/dev/null | head -n1 || true)
  [ -n "$dialog_window" ] && break
  sleep 0.1
done
[ -n "$dialog_window" ] || fail "the second dialog did not appear"
sleep 0.3
xdotool windowmove "$dialog_window" 0 0  # beside the first one
second_dialog=$dialog_window
dialog_window=$first_dialog
click_dialog "${dialog_lets_go[@]}"
dialog_window=$second_dialog
click_dialog "${dialog_lets_go[@]}"
for _ in $(seq 1 600); do
  [ "$(xdotool search --onlyvisible --name '^OpenGL window$' 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.1
done
[ "$(xdotool search --onlyvisible --name '^OpenGL window$' | wc -l)" -ge 2 ] || fail "the two shows did not both start"
sleep 1
kill -0 "$first_pid" 2>/dev/null || fail "the first show ended when the second started"
kill -0 "$show_pid" 2>/dev/null || fail "the second show ended"
[ ! -e "$TMPDIR/$killed" ] || fail "the next start left the killed show's directory: $(ls -A "$TMPDIR")"
[ "$(unpack_directories | wc -l)" -eq 2 ] || fail "unpack directories with two shows playing: $(ls -A "$TMPDIR")"

kill -TERM "$first_pid" "$show_pid"
wait_for_exit "$first_pid" 10
first_code=$exit_code
wait_for_exit "$show_pid" 10
expect_clean_way_out "two shows ended by SIGTERM" $((first_code + exit_code))
first_pid=
show_pid=
echo "e2e way_out_killed: ok"
