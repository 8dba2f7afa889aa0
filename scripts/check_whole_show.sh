#!/usr/bin/env bash
# Plays the whole show offscreen, from the warm-up to the end screen, at 800 × 600 and at 640 × 400
# (smaller than the water temple's 512 × 512 reflection pass), and fails on an OpenGL error, a crash
# or a show that does not reach its end.
#
#   scripts/check_whole_show.sh [--fps N] [--frames DIR] [--show DIR]
#
# --fps N      frames per show second of the capture clock (default 4; every segment still draws
#              its first frame and the one on which its time runs out)
# --frames DIR also write every frame, into DIR/800x600/ and DIR/640x400/ (slow: a PNG each)
# --show DIR   the show folder to play (default build/show, which scripts/setup.sh fills)
#
# Each size's log (segment starts, music, end) and error output go to build/whole-show/.
set -uo pipefail
cd "$(dirname "$0")/.."

fps=4
frames=""
show=build/show
while [ $# -gt 0 ]; do
  case "$1" in
    --fps) fps="${2:?--fps needs a number}"; shift 2 ;;
    --frames) frames="${2:?--frames needs a folder}"; shift 2 ;;
    --show) show="${2:?--show needs a folder}"; shift 2 ;;
    *) echo "usage: $0 [--fps N] [--frames DIR] [--show DIR]" >&2; exit 2 ;;
  esac
done

capture=build/bin/tharnovelle-capture
[ -x "$capture" ] || { echo "no $capture: build first (scripts/setup.sh)" >&2; exit 2; }
[ -f "$show/data.gm" ] || { echo "no $show/data.gm: run scripts/setup.sh" >&2; exit 2; }
out=build/whole-show
mkdir -p "$out"

status=0
for size in 800x600 640x400; do
  log="$out/$size.log"
  errors="$out/$size.stderr"
  args=(--data "$show" --size "$size" --fps "$fps" --log "$(realpath -m "$log")")
  [ -n "$frames" ] && args+=(--out "$(realpath -m "$frames/$size")")
  start=$(date +%s)
  nice -n 10 "$capture" "${args[@]}" 2>"$errors"
  code=$?
  seconds=$(( $(date +%s) - start ))
  problems=()
  if [ "$code" -ge 128 ]; then
    problems+=("crashed (signal $((code - 128)))")
  elif [ "$code" -ne 0 ]; then
    problems+=("exit code $code")
  fi
  gl=$(grep -c 'OpenGL error' "$errors")
  [ "$gl" -gt 0 ] && problems+=("$gl OpenGL errors, the first: $(grep -m1 'OpenGL error' "$errors")")
  [ "$(tail -n1 "$log" 2>/dev/null | cut -d' ' -f2)" = "end" ] || problems+=("the show did not reach its end")
  if [ ${#problems[@]} -eq 0 ]; then
    echo "$size: the whole show played to its end at $fps frames a show second, no OpenGL error (${seconds} s)"
  else
    status=1
    echo "$size: FAILED after ${seconds} s:"
    printf '  %s\n' "${problems[@]}"
    echo "  log: $log, error output: $errors"
  fi
done
exit $status
