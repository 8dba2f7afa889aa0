#!/usr/bin/env bash
# Makes the README's pictures of the setup dialog and of the show scaled onto a wide screen, each
# under its own Xvfb, from build/ (run scripts/setup.sh first):
#   docs/setup-dialog.png   the dialog as it opens, on a 1024x768 screen
#   docs/show-scaled.jpg    the defaults' 800 x 600 show on a 1280x720 screen, a few seconds in
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=$repo/build
source tests/e2e/lib/xvfb_session.sh
trap 'kill ${show_pid:-} 2>/dev/null || true; end_show_session' EXIT

begin_show_session "$build/show"
start_dialog
sleep 1
read -r x y w h < <(xdotool getwindowgeometry --shell "$dialog_window" |
  awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
"$build/bin/screen-grab" "$repo/docs/setup-dialog.png" "$x" "$y" "$w" "$h"
kill "$show_pid"
wait "$show_pid" || true
end_show_session

begin_show_session "$build/show" 1280x720
start_show
sleep "${SHOW_SECONDS:-6}"
"$build/bin/screen-grab" "$repo/docs/show-scaled.jpg"
echo "wrote docs/setup-dialog.png and docs/show-scaled.jpg"
