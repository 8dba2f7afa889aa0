#!/usr/bin/env bash
# Start-ups that fail, under the display: no data.gm, a data.gm that breaks off half-way through
# its meshes, and a driver without GL_NV_texture_rectangle. Each shows its box ("OpenGL
# initialization failed" for the driver, then "Error" with "Critical error while unpacking!
# Sorry..."), and once the box is closed ends with exit code 0, the desktop as it was, no unpack
# directory and nothing new in the show folder.
set -euo pipefail
build=${1:?build directory}
source "$(dirname "$0")/lib/xvfb_session.sh"

whole=$(mktemp)  # the whole archive, to put back
trap 'kill ${show_pid:-} 2>/dev/null || true; rm -f "$whole"; end_show_session' EXIT
begin_show_session "$build/show"
cp data.gm "$whole"

# No data.gm.
rm data.gm
remember_desktop_and_folder
start_failing_show
dismiss_box "Error" 60
wait_for_exit "$show_pid" 5
expect_clean_way_out "no data.gm" "$exit_code"

# A data.gm cut off in the middle of its meshes: what was extracted before the break is removed.
head -c 3000000 "$whole" >data.gm
remember_desktop_and_folder
start_failing_show
dismiss_box "Error" 60
wait_for_exit "$show_pid" 5
expect_clean_way_out "broken data.gm" "$exit_code"
grep -q "data.gm" "$work/stderr.txt" || fail "broken data.gm: no reason on stderr: $(cat "$work/stderr.txt")"

# A driver without one of the five extensions: its box, then the unpacking error.
cp "$whole" data.gm
remember_desktop_and_folder
start_failing_show MESA_EXTENSION_OVERRIDE=-GL_NV_texture_rectangle
dismiss_box "OpenGL initialization failed" 60
dismiss_box "Error" 10
wait_for_exit "$show_pid" 5
expect_clean_way_out "missing extension" "$exit_code"
echo "e2e way_out_failed_startup: ok"
