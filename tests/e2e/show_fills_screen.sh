#!/usr/bin/env bash
# The show fills the screen whatever mode is chosen. Where the display has no mode of the chosen
# size (Xvfb has one: its screen's), the picture is drawn at that size and scaled onto the whole
# screen with its aspect kept, between black bars; where it has one, the show plays in it. F12
# still saves the picture at the chosen size, and Escape or SIGTERM end the show with exit code 0
# and leave the screen's mode and the temporary folder as they were.
set -euo pipefail
build=${1:?build directory}
show="$build/show"
source "$(dirname "$0")/lib/xvfb_session.sh"

trap 'kill ${show_pid:-} 2>/dev/null || true; end_show_session' EXIT

# Waits for the show to end after `signal` (a key name for the window, or TERM) and checks the
# exit code and that nothing was left unpacked.
end_show_by() {
  local how=$1 code=0
  if [ "$how" = TERM ]; then kill -TERM "$show_pid"; else xdotool key --window "$show_window" "$how"; fi
  for _ in $(seq 1 50); do kill -0 "$show_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$show_pid" 2>/dev/null && fail "the show still runs five seconds after $how"
  wait "$show_pid" || code=$?
  show_pid=  # gone: nothing for the exit trap to stop
  [ "$code" -eq 0 ] || fail "exit code $code after $how"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "left behind after $how: $(ls -A "$TMPDIR")"
}

# F12 writes screenshot000.bmp with the chosen size's pixels.
expect_screenshot_of() {
  local width=$1 height=$2 size
  xdotool key --window "$show_window" F12
  for _ in $(seq 1 50); do [ -f screenshot000.bmp ] && break; sleep 0.1; done
  sleep 0.5
  [ -f screenshot000.bmp ] || fail "F12 wrote no screenshot000.bmp"
  size=$(stat -c %s screenshot000.bmp)
  [ "$size" -eq $((54 + 3 * width * height)) ] || fail "screenshot000.bmp has $size bytes, not a ${width}x${height} picture"
  rm screenshot000.bmp
}

expect_window_covers() {
  local geometry
  geometry=$(xdotool getwindowgeometry "$show_window")
  echo "$geometry" | grep -q "Position: 0,0" || fail "the show's window is not at the top left: $geometry"
  echo "$geometry" | grep -q "Geometry: $1\$" || fail "the show's window does not cover the $1 screen: $geometry"
}

# 1. A wide screen (1280 × 720) and the defaults (800 × 600): 960 × 720 of picture, with bars of
# 160 pixels left and right.
begin_show_session "$show" 1280x720
start_show
sleep 3  # into the meadow
expect_window_covers 1280x720
[ "$(lit_pixels 0 0 160 720)" -eq 0 ] || fail "the left bar is not black"
[ "$(lit_pixels 1120 0 160 720)" -eq 0 ] || fail "the right bar is not black"
[ "$(lit_pixels 160 0 960 720)" -gt $((960 * 720 / 2)) ] || fail "the picture does not fill the middle"
for row in 0 719; do [ "$(lit_pixels 160 $row 960 1)" -gt 0 ] || fail "row $row of the picture is black"; done
expect_screenshot_of 800 600
end_show_by Escape
[ "$(xdotool getdisplaygeometry)" = "1280 720" ] || fail "the screen is no longer 1280 x 720"
end_show_session

# 2. "1280x720" on a 4:3 screen (1024 × 768): 1024 × 576 of picture, with bars of 96 pixels above
# and below.
begin_show_session "$show"
start_dialog
pick_in_list "${dialog_mode_list[@]}" Home Down Down Down Down Down
press_lets_go
sleep 3
expect_window_covers 1024x768
[ "$(lit_pixels 0 0 1024 96)" -eq 0 ] || fail "the top bar is not black"
[ "$(lit_pixels 0 672 1024 96)" -eq 0 ] || fail "the bottom bar is not black"
[ "$(lit_pixels 0 96 1024 576)" -gt $((1024 * 576 / 2)) ] || fail "the picture does not fill the middle"
for column in 0 1023; do [ "$(lit_pixels $column 96 1 576)" -gt 0 ] || fail "column $column of the picture is black"; done
expect_screenshot_of 1280 720
end_show_by TERM
end_show_session

# 3. "1024x768", the screen's own mode: the show plays in it, with no bars. Enter, with the list
# closed again and still focused, presses "Let's go!".
begin_show_session "$show"
start_dialog
pick_in_list "${dialog_mode_list[@]}" Home Down Down Down
xdotool key Return
show_window=$(wait_for_window "OpenGL window" 60) || fail "Enter did not start the show"
sleep 3
expect_window_covers 1024x768
for corner in "0 0" "1008 0" "0 752" "1008 752"; do
  # shellcheck disable=SC2086
  [ "$(lit_pixels $corner 16 16)" -gt 0 ] || fail "the corner at $corner is black"
done
expect_screenshot_of 1024 768
end_show_by TERM
[ "$(xdotool getdisplaygeometry)" = "1024 768" ] || fail "the screen is no longer 1024 x 768"
echo "e2e show_fills_screen: ok"
