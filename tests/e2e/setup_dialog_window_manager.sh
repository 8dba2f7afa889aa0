#!/usr/bin/env bash
# The setup dialog under a real window manager (Debian's openbox):
#   - its frame can only be moved: openbox allows no minimising, maximising, resizing or full
#     screen, the Motif hints ask for moving only, and a request to minimise it leaves it on screen;
#   - Tab goes through the template's tab stops in order: mode list, rate list, "Let's go!",
#     "return 0", "Read Me !" (the screen's order would put "Read Me !" before "return 0");
#   - while it prepares the show it takes no input: a mode picked during the growth does not show
#     in its list;
#   - with a missing $TMPDIR the preparation fails with the box "Error", which shows the error
#     sign, and stderr says which folder and why; then exit code 0.
set -euo pipefail
build=${1:?build directory}
source "$(dirname "$0")/lib/xvfb_session.sh"

trap 'kill ${show_pid:-} 2>/dev/null || true; end_show_session' EXIT
begin_show_session "$build/show"
start_window_manager
start_dialog

# --- The frame ---
actions=$(xprop -id "$dialog_window" _NET_WM_ALLOWED_ACTIONS)
grep -qw _NET_WM_ACTION_MOVE <<<"$actions" || fail "the dialog cannot be moved: $actions"
for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE FULLSCREEN; do
  ! grep -qw "_NET_WM_ACTION_$action" <<<"$actions" || fail "the window manager offers $action: $actions"
done
# Flags 3 (functions and decorations), functions 4 (move), decorations 0xa (border and title).
motif=$(xprop -id "$dialog_window" _MOTIF_WM_HINTS)
grep -q '= 0x3, 0x4, 0xa,' <<<"$motif" || fail "Motif hints: $motif"
xdotool windowminimize "$dialog_window"
sleep 0.5
xwininfo -id "$dialog_window" | grep -q IsViewable || fail "a request to minimise hid the dialog"

# --- Tab order --- (the focus starts on the first tab stop, the mode list)
xdotool windowactivate --sync "$dialog_window"
xdotool key Tab Tab Tab Tab space
wait_for_window "Tharnovelle :: info" 10 >/dev/null || fail "four Tabs from the mode list did not reach \"Read Me !\""
dismiss_box "Tharnovelle :: info" 5
for _ in $(seq 1 30); do xdotool search --onlyvisible --name "^Tharnovelle :: info\$" >/dev/null || break; sleep 0.1; done
xdotool windowactivate --sync "$dialog_window"
xdotool key shift+Tab space
wait_for_exit "$show_pid" 5
[ "$exit_code" -eq 0 ] || fail "Shift+Tab from \"Read Me !\" and space: exit code $exit_code, not \"return 0\""
show_pid=

# --- No input during the preparation; a missing $TMPDIR ---
missing="$work/no-such-folder"
start_dialog TMPDIR="$missing"
# Inside the mode list, clear of its arrow (the window manager may move the dialog as it grows).
mode_list_rect() {
  local info x y
  info=$(xwininfo -id "$dialog_window")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  echo $((x + 84)) $((y + 12)) 140 18
}
"$build/bin/screen-grab" "$work/list-before.png" $(mode_list_rect)
click_dialog "${dialog_lets_go[@]}"
# During the growth, from "Let's go!" back to the mode list and its last entry (End picks it in a
# closed list), then a click that would open the list.
xdotool key shift+Tab shift+Tab End
click_dialog "${dialog_mode_list[@]}"
box=$(wait_for_window "Error" 20) || fail "no error box with a missing \$TMPDIR"
sleep 0.3
"$build/bin/screen-grab" "$work/list-after.png" $(mode_list_rect)
cmp -s "$work/list-before.png" "$work/list-after.png" || fail "the mode list took a choice during the preparation"
info=$(xwininfo -id "$box")
red=$("$build/bin/screen-grab" --red $(sed -n 's/.*Absolute upper-left [XY]: *//p; s/.*Width: *//p; s/.*Height: *//p' <<<"$info"))
[ "$red" -ge 300 ] || fail "the error box shows no error sign ($red red pixels)"
xdotool windowactivate --sync "$box"
xdotool key Return
wait_for_exit "$show_pid" 5
show_pid=
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code after the error box"
grep -qxF "tharnovelle: cannot make the unpack folder in $missing: No such file or directory" "$work/stderr.txt" ||
  fail "stderr does not say which folder and why: $(cat "$work/stderr.txt")"
echo "e2e setup_dialog_window_manager: ok"
