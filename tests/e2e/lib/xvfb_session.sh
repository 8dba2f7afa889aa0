# Shared by the end-to-end scripts (sourced, not run): a private Xvfb display and small helpers.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

start_xvfb() {
  # -displayfd picks a free display number and tells us which.
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
  [ -s "$fdfile" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
}

stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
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
# show unpacks can be checked), and a fresh Xvfb. Sets $work; the caller's EXIT trap should run
# end_show_session.
begin_show_session() {
  local show=$1
  work=$(mktemp -d)
  cp -r "$show"/. "$work"/
  export TMPDIR="$work/tmp"
  mkdir -p "$TMPDIR"
  start_xvfb
  cd "$work"
}

end_show_session() {
  stop_xvfb
  cd /
  rm -rf "$work"
}

# Starts ./tharnovelle in the background (music to the dummy driver, output to $work/stdout.txt
# and $work/stderr.txt) and waits until the show's window is up. Sets show_pid and show_window.
# Every test that needs the show playing starts it here, so the way into the show is written once.
start_show() {
  SDL_AUDIODRIVER=dummy ./tharnovelle >"$work/stdout.txt" 2>"$work/stderr.txt" &
  show_pid=$!
  show_window=$(wait_for_window "OpenGL window" 60) || { cat "$work/stderr.txt"; fail "the window did not appear"; }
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
