#!/usr/bin/env bash
# F12 in a folder the show cannot write to (a read-only view of the show folder, as a read-only
# medium or a folder without write permission would be): stderr says which screenshot could not be
# saved and why, the show goes on (a second F12 tries the next number), and Escape still ends it
# with exit code 0, the desktop as it was and nothing on disk. Needs the right to mount (root);
# where mounting is refused the test is skipped (ctest reports it as such).
set -euo pipefail
build=${1:?build directory}
source "$(dirname "$0")/lib/xvfb_session.sh"

view=$(mktemp -d)
mounted=""
trap 'kill ${show_pid:-} 2>/dev/null || true; cd /; [ -n "$mounted" ] && umount "$mounted"; rmdir "$view"; end_show_session' EXIT
begin_show_session "$build/show"
if ! { mount --bind "$work" "$view" 2>/dev/null && mounted=$view && mount -o remount,bind,ro "$view" 2>/dev/null; }; then
  echo "e2e screenshot_read_only: cannot mount a read-only view here; skipped"
  exit 77
fi
remember_desktop_and_folder
cd "$view"  # the show runs from the read-only view; its unpack directory stays in $work/tmp
start_show
sleep 2
xdotool windowfocus --sync "$show_window" 2>/dev/null || true
for n in 000 001; do
  xdotool key --window "$show_window" F12
  for _ in $(seq 1 50); do grep -q "screenshot$n.bmp" "$work/stderr.txt" && break; sleep 0.1; done
  grep -q "screenshot not saved: cannot write screenshot$n.bmp in $view: Read-only file system" "$work/stderr.txt" ||
    fail "no clear message for screenshot$n.bmp: $(cat "$work/stderr.txt")"
  sleep 1
  kill -0 "$show_pid" 2>/dev/null || fail "the show stopped after F12 in a read-only folder"
done
xdotool key --window "$show_window" Escape
wait_for_exit "$show_pid" 5
expect_clean_way_out "Escape after F12 in a read-only folder" "$exit_code"
echo "e2e screenshot_read_only: ok"
