#!/usr/bin/env bash
# The setup dialog under its own Xvfb: Escape leaves it open, "Read Me !" opens its box and the
# dialog stays, twenty right-clicks with both lists on their last entries write "abc" (the
# embedded block, 76,338 bytes) and nothing else does, and "return 0" ends the program with exit
# code 0 without a show window, a temporary directory or a change of the screen. With no fonts at
# all the dialog keeps its size. Without data.gm, "Let's go!" ends in the error box and exit code
# 0.
set -euo pipefail
build=${1:?build directory}
show="$build/show"
source "$(dirname "$0")/lib/xvfb_session.sh"

trap 'kill ${show_pid:-} 2>/dev/null || true; end_show_session' EXIT
begin_show_session "$show"
screen_before=$(xdotool getdisplaygeometry)
start_dialog
dialog_size=$(xdotool getwindowgeometry "$dialog_window" | grep Geometry)

# Escape does nothing: the dialog stays, the program runs.
xdotool windowfocus --sync "$dialog_window" 2>/dev/null || true
xdotool key --window "$dialog_window" Escape
sleep 1
kill -0 "$show_pid" 2>/dev/null || fail "the program ended on Escape"
xdotool search --onlyvisible --name "^Choose your destiny\$" >/dev/null || fail "the dialog closed on Escape"

# "Read Me !": the information box over the dialog; OK closes it and the dialog is still there.
click_dialog "${dialog_read_me[@]}"
box=$(wait_for_window "Tharnovelle :: info" 10) || fail "no information box"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key --window "$box" Return
for _ in $(seq 1 30); do xdotool search --onlyvisible --name "^Tharnovelle :: info\$" >/dev/null || break; sleep 0.1; done
xdotool search --onlyvisible --name "^Tharnovelle :: info\$" >/dev/null && fail "the information box did not close"
kill -0 "$show_pid" 2>/dev/null || fail "the program ended after the information box"

# The hidden gesture, on the group box's background: nothing with the lists on their defaults.
background=(200 110)
refresh_label=(20 45)
click_dialog "${background[@]}" 1
click_dialog "${background[@]}" 3 20
sleep 0.3
[ ! -e abc ] || fail "twenty right-clicks with the default entries wrote abc"

pick_in_list "${dialog_mode_list[@]}" End
pick_in_list "${dialog_rate_list[@]}" End
click_dialog "${background[@]}" 1  # a new count
click_dialog "${background[@]}" 3 10
click_dialog "${background[@]}" 2  # a middle click after the tenth starts again
click_dialog "${background[@]}" 3 19
sleep 0.3
[ ! -e abc ] || fail "abc written after a middle click and nineteen right-clicks"
# Right-clicks on the buttons and the lists are theirs: they do not count.
click_dialog "${dialog_read_me[@]}" 3 5
click_dialog "${dialog_mode_list[@]}" 3 5
sleep 0.3
[ ! -e abc ] || fail "right-clicks on a button or a list counted"
click_dialog "${refresh_label[@]}" 3  # the twentieth, on a label
for _ in $(seq 1 20); do [ -e abc ] && break; sleep 0.1; done
[ -e abc ] || fail "twenty right-clicks on the last entries wrote no abc"
sleep 0.3
"$build/bin/tharnovelle-forge" block "$work/expected-block"
size=$(stat -c %s abc)
[ "$size" -eq 76338 ] || fail "abc has $size bytes, not 76338"
cmp -s abc "$work/expected-block" || fail "abc is not the embedded block"
# The twenty-first and later write nothing until a left click starts a new count.
rm abc
click_dialog "${background[@]}" 3 25
sleep 0.3
[ ! -e abc ] || fail "right-clicks after the twentieth wrote abc again"
click_dialog "${refresh_label[@]}" 1
click_dialog "${refresh_label[@]}" 3 20
for _ in $(seq 1 20); do [ -e abc ] && break; sleep 0.1; done
[ -e abc ] || fail "a new count of twenty after a left click wrote no abc"
rm abc

# "return 0": exit code 0, no show window ever, nothing unpacked, the screen as it was.
xdotool search --name "^OpenGL window\$" >/dev/null && fail "a show window exists before \"Let's go!\""
click_dialog "${dialog_quit[@]}"
code=0
for _ in $(seq 1 50); do kill -0 "$show_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$show_pid" 2>/dev/null && fail "the program still runs five seconds after \"return 0\""
wait "$show_pid" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code after \"return 0\""
[ -z "$(ls -A "$TMPDIR")" ] || fail "left behind: $(ls -A "$TMPDIR")"
[ ! -e abc ] && ! ls screenshot*.bmp >/dev/null 2>&1 || fail "files written: $(ls)"
[ "$(xdotool getdisplaygeometry)" = "$screen_before" ] || fail "the screen changed to $(xdotool getdisplaygeometry)"

# No fonts at all (a fontconfig configuration without font folders): the same size, and "return
# 0" three tab stops after the mode list. (Its text is boxes, and GTK sizes the controls from
# Pango's line height, which without a font is of no use; the keys still work.)
cat >"$work/no-fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/font-cache</cachedir></fontconfig>
EOF
start_dialog FONTCONFIG_FILE="$work/no-fonts.conf"
size=$(xdotool getwindowgeometry "$dialog_window" | grep Geometry)
[ "$size" = "$dialog_size" ] || fail "without fonts the dialog is ${size#*: }, not ${dialog_size#*: }"
xdotool windowfocus --sync "$dialog_window" 2>/dev/null || true
xdotool key Tab Tab Tab space
wait_for_exit "$show_pid" 5
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code after \"return 0\" without fonts"
show_pid=
end_show_session

# "Let's go!" without data.gm: the error box over the grown dialog, then exit code 0 and nothing
# left unpacked.
begin_show_session "$show"
rm data.gm
start_dialog
click_dialog "${dialog_lets_go[@]}"
box=$(wait_for_window "Error" 20) || fail "no error box after a failed preparation"
xdotool search --onlyvisible --name "^Choose your destiny\$" >/dev/null || fail "the dialog went before its error box"
height=$(xdotool getwindowgeometry "$dialog_window" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
[ "$height" -ge 290 ] || fail "the dialog did not grow to show its progress bar (height $height)"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key --window "$box" Return
code=0
for _ in $(seq 1 50); do kill -0 "$show_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$show_pid" 2>/dev/null && fail "the program still runs after the error box"
wait "$show_pid" || code=$?
show_pid=
[ "$code" -eq 0 ] || fail "exit code $code after the failed preparation"
[ -z "$(ls -A "$TMPDIR")" ] || fail "left behind after the failed preparation: $(ls -A "$TMPDIR")"
echo "e2e setup_dialog: ok"
