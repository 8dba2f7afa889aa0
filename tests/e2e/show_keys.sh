#!/usr/bin/env bash
# The real show under its own Xvfb: it opens its window, F12 writes a full-size screenshot that
# is not the white flash, Escape ends it with exit code 0 within seconds, and afterwards the
# desktop is as it was, the unpacked files are gone and the screenshot is all the show left.
set -euo pipefail
build=${1:?build directory}
show="$build/show"
source "$(dirname "$0")/lib/xvfb_session.sh"

trap 'kill ${show_pid:-} 2>/dev/null || true; end_show_session' EXIT
begin_show_session "$show"
remember_desktop_and_folder
start_show
window=$show_window
sleep 3  # let a few seconds of the first scene play
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" F12
for _ in $(seq 1 50); do [ -f screenshot000.bmp ] && break; sleep 0.1; done
sleep 0.5
[ -f screenshot000.bmp ] || fail "F12 wrote no screenshot000.bmp"
size=$(stat -c %s screenshot000.bmp)
[ "$size" -eq 1440054 ] || fail "screenshot000.bmp has $size bytes, not 1440054"
# Neither the white flash nor an empty (black) read: count the pixel bytes that are not 255 / 0.
not_white=$(tail -c +55 screenshot000.bmp | tr -d '\377' | wc -c)
not_black=$(tail -c +55 screenshot000.bmp | tr -d '\000' | wc -c)
[ "$not_white" -gt 0 ] || fail "screenshot000.bmp is all white"
[ "$not_black" -gt 0 ] || fail "screenshot000.bmp is all black"
ls "$TMPDIR" | grep -q temp_directory_for_tharnovelle || fail "no unpack directory while the show runs"

folder_before=$(folder_listing)  # now with the screenshot
xdotool key --window "$window" Escape
wait_for_exit "$show_pid" 3  # a second is usual; sanitized builds check for leaks at exit
expect_clean_way_out "Escape" "$exit_code"
echo "e2e show_keys: ok"
