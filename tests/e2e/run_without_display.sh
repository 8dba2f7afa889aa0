#!/usr/bin/env bash
# ./run on a machine without a display: the decision (DISPLAY, WAYLAND_DISPLAY and the Wayland
# socket under XDG_RUNTIME_DIR), then the video it makes instead, on a short range.
set -euo pipefail
build=${1:?build directory}
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/lib/xvfb_session.sh"  # fail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each case: what has_display should say, what the case is, the whole environment.
expect() {
  local expected=$1 what=$2 got=no
  shift 2
  env -i "$@" bash -c 'source "$1"; has_display' _ "$root/scripts/display.sh" && got=yes
  [ "$got" = "$expected" ] || fail "display decision, $what: expected $expected, got $got"
}
unix_socket() { python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$1"; }
mkdir "$work/runtime" "$work/empty"
unix_socket "$work/runtime/wayland-0"
unix_socket "$work/runtime/wayland-7"
touch "$work/runtime/wayland-file"

expect no "nothing set"
expect no "an empty DISPLAY" DISPLAY=
expect yes "DISPLAY" DISPLAY=:0
expect yes "WAYLAND_DISPLAY with its socket" WAYLAND_DISPLAY=wayland-7 XDG_RUNTIME_DIR="$work/runtime"
expect yes "WAYLAND_DISPLAY as a full path" WAYLAND_DISPLAY="$work/runtime/wayland-7"
expect yes "the default socket" XDG_RUNTIME_DIR="$work/runtime"
expect no "WAYLAND_DISPLAY without its socket" WAYLAND_DISPLAY=wayland-9 XDG_RUNTIME_DIR="$work/runtime"
expect no "a file that is no socket" WAYLAND_DISPLAY=wayland-file XDG_RUNTIME_DIR="$work/runtime"
expect no "no socket in the runtime folder" XDG_RUNTIME_DIR="$work/empty"
expect no "WAYLAND_DISPLAY without a runtime folder" WAYLAND_DISPLAY=wayland-0

# What ./run does then, on the first third of a second: an 800 × 600 video with its sound, and
# where it is.
BUILD_DIR=$build bash "$root/scripts/show_video.sh" "$work/show.mp4" --to 0.3 >"$work/out.txt" 2>&1 ||
  fail "show_video.sh: $(cat "$work/out.txt")"
grep -q "^The show is in $work/show.mp4 (made in 0 min [0-9][0-9] s)\.\$" "$work/out.txt" ||
  fail "no word of where the video is: $(cat "$work/out.txt")"
streams=$(ffprobe -v error -show_entries stream=codec_type,width,height -of csv=p=0 "$work/show.mp4")
[ "$streams" = "$(printf 'video,800,600\naudio')" ] || fail "streams: $streams"
echo "e2e run_without_display: ok"
