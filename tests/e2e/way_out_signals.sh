#!/usr/bin/env bash
# SIGINT, SIGTERM and SIGHUP while the setup dialog waits for a choice, while it grows and
# prepares the show, and a few seconds into the show: each ends the program with exit code 0, the
# desktop as it was, no unpack directory and nothing new in the show folder.
set -euo pipefail
build=${1:?build directory}
source "$(dirname "$0")/lib/xvfb_session.sh"
# Job control, so the show starts with SIGINT as a terminal leaves it: without it a script's
# background commands ignore SIGINT (and the show keeps ignoring a signal it was started without).
set -m

trap 'kill ${show_pid:-} 2>/dev/null || true; end_show_session' EXIT
begin_show_session "$build/show"
remember_desktop_and_folder
for signal in INT TERM HUP; do
  start_dialog
  kill -"$signal" "$show_pid"
  wait_for_exit "$show_pid" 5
  expect_clean_way_out "SIG$signal in the dialog" "$exit_code"

  start_dialog
  click_dialog "${dialog_lets_go[@]}"
  sleep 0.5
  kill -"$signal" "$show_pid"
  wait_for_exit "$show_pid" 5
  expect_clean_way_out "SIG$signal while preparing" "$exit_code"
done
for signal in INT TERM HUP; do
  start_show
  sleep 2
  ls "$TMPDIR" | grep -q temp_directory_for_tharnovelle || fail "SIG$signal: no unpack directory while the show runs"
  kill -"$signal" "$show_pid"
  wait_for_exit "$show_pid" 5
  expect_clean_way_out "SIG$signal" "$exit_code"
done
echo "e2e way_out_signals: ok"
