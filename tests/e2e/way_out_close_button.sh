#!/usr/bin/env bash
# The window's close button (a window manager's WM_DELETE_WINDOW request) a few seconds into the
# show: it ends at once with exit code 0, the desktop as it was, nothing left on disk.
set -euo pipefail
build=${1:?build directory}
source "$(dirname "$0")/lib/xvfb_session.sh"

trap 'kill ${show_pid:-} 2>/dev/null || true; end_show_session' EXIT
begin_show_session "$build/show"
remember_desktop_and_folder
start_show
sleep 2
ls "$TMPDIR" | grep -q temp_directory_for_tharnovelle || fail "no unpack directory while the show runs"
"$build/bin/e2e_close_window" "$show_window" || fail "could not send the close request"
wait_for_exit "$show_pid" 5
expect_clean_way_out "close button" "$exit_code"
echo "e2e way_out_close_button: ok"
