#!/usr/bin/env bash
# A disk that fills up while data.gm is extracted: $TMPDIR on a 1 MB tmpfs (the meshes need about
# 7 MB). The extraction stops with "No space left on device", the box "Error" appears, and once it
# is closed the show ends with exit code 0, the desktop as it was, the tmpfs empty again and
# nothing new in the show folder. Needs the right to mount (root); where mounting is refused the
# test is skipped (ctest reports it as such).
set -euo pipefail
build=${1:?build directory}
source "$(dirname "$0")/lib/xvfb_session.sh"

mounted=""
trap 'kill ${show_pid:-} 2>/dev/null || true; [ -n "$mounted" ] && umount "$mounted"; end_show_session' EXIT
begin_show_session "$build/show"
if ! mount -t tmpfs -o size=1m,mode=0700 tharnovelle-full "$TMPDIR" 2>/dev/null; then
  echo "e2e way_out_full_disk: cannot mount a tmpfs here; skipped"
  exit 77
fi
mounted=$TMPDIR

remember_desktop_and_folder
start_failing_show
dismiss_box "Error" 60
wait_for_exit "$show_pid" 5
grep -q "No space left on device" "$work/stderr.txt" || fail "the extraction did not meet a full disk: $(cat "$work/stderr.txt")"
expect_clean_way_out "full disk" "$exit_code"
[ "$(df --output=used -B1 "$TMPDIR" | tail -n1 | tr -d ' ')" -eq 0 ] || fail "the tmpfs still holds data"
echo "e2e way_out_full_disk: ok"
