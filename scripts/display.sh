# Whether there is a display to play the show on (sourced by ./run and its test, not run):
# an X server named by DISPLAY, or a Wayland compositor's socket, named by WAYLAND_DISPLAY
# (a name under XDG_RUNTIME_DIR, or a full path) or else the default wayland-0 there.
has_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local socket=${WAYLAND_DISPLAY:-wayland-0}
  if [ "${socket#/}" = "$socket" ]; then
    [ -n "${XDG_RUNTIME_DIR:-}" ] || return 1
    socket=$XDG_RUNTIME_DIR/$socket
  fi
  [ -S "$socket" ]
}
