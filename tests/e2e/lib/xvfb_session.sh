# Shared by the end-to-end scripts (sourced, not run): a private Xvfb display and small helpers.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts a private Xvfb with one screen of the given size (1024x768 unless told) and points
# DISPLAY at it. Xvfb offers exactly one mode: its screen's size.
start_xvfb() {
  local size=${1:-1024x768}
  # -displayfd picks a free display number and tells us which.
  local fdfile
  fdfile=$(mktemp -p "${outer_tmpdir:-${TMPDIR:-/tmp}}")
  xvfb_log=$(mktemp -p "${outer_tmpdir:-${TMPDIR:-/tmp}}")
  # -noreset: by default the server resets whenever its last client goes (an xdotool call, a show
  # that ended), and a program connecting during the reset is turned away.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fdfile" 2>"$xvfb_log" &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
  [ -s "$fdfile" ] || fail "Xvfb did not start: $(cat "$xvfb_log")"
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
  # A client must get in before anything is started on the display.
  for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  fail "Xvfb on $DISPLAY takes no clients: $(cat "$xvfb_log")"
}

# Waits for Xvfb to be gone: a server still shutting down removes its socket and lock on the way
# out, and would take them from a fresh server that has just picked the same display number.
stop_xvfb() {
  stop_window_manager
  [ -n "${xvfb_pid:-}" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  rm -f "$xvfb_log"
}

# Starts openbox (Debian's, with its default configuration) on the display and waits until it
# manages windows: the root window names it as the window manager. Sets wm_pid.
start_window_manager() {
  openbox --sm-disable >"${outer_tmpdir:-${TMPDIR:-/tmp}}/openbox.log.$$" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start: $(cat "${outer_tmpdir:-${TMPDIR:-/tmp}}/openbox.log.$$")"
}

stop_window_manager() {
  [ -n "${wm_pid:-}" ] || return 0
  kill "$wm_pid" 2>/dev/null || true
  wait "$wm_pid" 2>/dev/null || true
  wm_pid=
  rm -f "${outer_tmpdir:-${TMPDIR:-/tmp}}/openbox.log.$$"
}

# Prints the id of the first window with this exact title once it is mapped.
wait_for_window() {
  local title=$1 seconds=$2 id
  for _ in $(seq 1 $((seconds * 10))); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# A private copy of the show folder as the current directory, with its own TMPDIR (so what the
# show unpacks can be checked), and a fresh Xvfb (of the given screen size, 1024x768 unless
# told). Sets $work; the caller's EXIT trap should run end_show_session.
begin_show_session() {
  local show=$1
  [ -n "${outer_tmpdir+set}" ] || outer_tmpdir=${TMPDIR:-/tmp}  # a script may run several sessions
  work=$(mktemp -d -p "$outer_tmpdir")
  cp -r "$show"/. "$work"/
  export TMPDIR="$work/tmp"
  mkdir -p "$TMPDIR"
  start_xvfb "${2:-}"
  cd "$work"
}

end_show_session() {
  stop_xvfb
  cd /
  rm -rf "$work"
  [ -z "${outer_tmpdir+set}" ] || export TMPDIR="$outer_tmpdir"
}

# Starts ./tharnovelle in the background (music to the dummy driver, output to $work/stdout.txt
# and $work/stderr.txt; any arguments are VAR=value settings for its environment) and waits for
# the setup dialog. Sets show_pid and dialog_window.
start_dialog() {
  env SDL_AUDIODRIVER=dummy "$@" ./tharnovelle >"$work/stdout.txt" 2>"$work/stderr.txt" &
  show_pid=$!
  dialog_window=$(wait_for_window "Choose your destiny" 30) || {
    cat "$work/stderr.txt"
    echo "Xvfb on $DISPLAY: $(cat "$xvfb_log"); xdpyinfo: $(xdpyinfo 2>&1 | head -n 3)" >&2
    fail "the setup dialog did not appear"
  }
  sleep 0.3  # laid out and drawn
}

# Clicks at (x, y) inside the setup dialog (its pixels, from its top left) with a mouse button
# (1 left, 2 middle, 3 right), `count` times.
click_dialog() {
  local x=$1 y=$2 button=${3:-1} count=${4:-1}
  xdotool mousemove --window "$dialog_window" "$x" "$y"
  # Quick clicks, as a viewer's would be: a double click still counts as two presses.
  xdotool click --repeat "$count" --delay 40 "$button"
}

# Where the setup dialog's controls are, in its pixels: with the dialog font (Liberation Sans at
# 11 pixels) a dialog unit is 1.5 pixels wide and 1.625 high.
dialog_mode_list=(150 20)
dialog_rate_list=(150 48)
dialog_lets_go=(60 170)
dialog_read_me=(200 165)
dialog_quit=(200 215)

# Opens a list of the setup dialog and picks an entry by keys (for example End, or Home Down).
pick_in_list() {
  local x=$1 y=$2
  shift 2
  click_dialog "$x" "$y"
  sleep 0.5
  xdotool key "$@" Return
  sleep 0.3
}

# Presses "Let's go!" and waits until the show's window is up. Sets show_window.
press_lets_go() {
  click_dialog "${dialog_lets_go[@]}"
  show_window=$(wait_for_window "OpenGL window" 60) || { cat "$work/stderr.txt"; fail "the window did not appear"; }
}

# Starts ./tharnovelle, gets through the setup dialog with its defaults ("Let's go!" at once:
# 800 × 600 at 75 Hz) and waits until the show's window is up. Sets show_pid and show_window.
# Every test that needs the show playing starts it here, so the way into the show is written once.
start_show() {
  start_dialog
  press_lets_go
}

# Starts ./tharnovelle (arguments as for start_dialog) and presses "Let's go!" with the defaults,
# for start-ups that fail before the show's window appears. Sets show_pid.
start_failing_show() {
  start_dialog "$@"
  click_dialog "${dialog_lets_go[@]}"
}

# How many pixels of the rectangle X Y W H of the screen are not black.
lit_pixels() {
  "$build/bin/screen-grab" --lit "$@"
}

# --- Ways out: what "the desktop as it was and nothing on disk" means to the tests ---

# The screen's size and current mode, to compare before and after the show.
desktop_state() {
  xdpyinfo | grep 'dimensions:'
  if command -v xrandr >/dev/null 2>&1; then xrandr --current | grep '\*' || true; fi
}

# The show folder's contents, less what the test itself keeps there (the unpack parent tmp/ and
# the show's captured output).
folder_listing() {
  (cd "$work" && find . -mindepth 1 \( -path ./tmp -o -name stdout.txt -o -name stderr.txt \) -prune -o -print | sort)
}

# Notes the desktop and the show folder as they are before the show starts.
remember_desktop_and_folder() {
  desktop_before=$(desktop_state)
  folder_before=$(folder_listing)
}

# Waits up to $2 seconds for process $1 (a child of this shell) to end; sets exit_code.
wait_for_exit() {
  local pid=$1 seconds=$2
  for _ in $(seq 1 $((seconds * 10))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the show still runs ${seconds}s after it was asked to end"
  exit_code=0
  wait "$pid" || exit_code=$?
}

# After a way out: exit code 0, the desktop as it was, no unpack directory left under $TMPDIR and
# nothing new in the show folder.
expect_clean_way_out() {
  local what=$1 code=$2
  [ "$code" -eq 0 ] || fail "$what: exit code $code"
  [ "$(desktop_state)" = "$desktop_before" ] || fail "$what: the desktop changed: $(desktop_state)"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "$what: left behind in \$TMPDIR: $(ls -A "$TMPDIR")"
  [ "$(folder_listing)" = "$folder_before" ] || fail "$what: the show folder changed: $(diff <(echo "$folder_before") <(folder_listing))"
}

# Dismisses the message box with this title (GTK, no window manager): focus it, press Return.
# Fails when no such box appears within $2 seconds.
dismiss_box() {
  local title=$1 seconds=$2 id
  id=$(wait_for_window "$title" "$seconds") || fail "no box \"$title\" appeared"
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool key --clearmodifiers Return
}
