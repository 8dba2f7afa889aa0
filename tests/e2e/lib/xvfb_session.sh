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
