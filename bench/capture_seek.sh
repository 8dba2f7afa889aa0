#!/usr/bin/env bash
# Speed of reaching a moment: one frame of the show at 800 × 600, 30 frames a second, captured at
# 30 s, 150 s, 300 s and 370 s of show time, on two cores (taskset -c 0,1), by seeking (the frames
# before it played without drawing, except those whose pixels it carries) and by playing there
# (every frame drawn: --lead longer than the show), both in this run, each on the wall clock from
# start to exit; the ratio is seek / play. Also times a single frame (--segment … --png) at each
# moment. The goal: any moment reached in at most 3 s, a frame anywhere written in at most 4 s.
#
#   bench/capture_seek.sh [BUILD_DIR [MOMENTS…]]     e.g. bench/capture_seek.sh build 300
#
# Playing to 370 s draws 11,100 frames and takes minutes; run it on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift $(($# > 0 ? 1 : 0))
moments=("$@")
[ ${#moments[@]} -gt 0 ] || moments=(30 150 300 370)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
capture=("taskset" "-c" "0,1" "$build/bin/tharnovelle-capture" --data "$build/show" --size 800x600 --fps 30)

seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>"$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

# The segment and its time at a show second, from a log of the segment starts.
"${capture[@]}" --size 16x16 --manifest /dev/null --log "$work/log.txt" >/dev/null 2>&1 || true

printf "%-8s %10s %10s %8s %14s\n" moment seek play ratio "single frame"
for t in "${moments[@]}"; do
  seek=$(seconds "${capture[@]}" --from "$t" --to "$t" --manifest "$work/seek.txt")
  play=$(seconds "${capture[@]}" --from "$t" --to "$t" --lead 100000 --manifest "$work/play.txt")
  if ! cmp -s <(grep '^frame' "$work/seek.txt") <(grep '^frame' "$work/play.txt"); then
    echo "the frame at $t s differs between seeking and playing" >&2
    exit 1
  fi
  read -r segment start < <(awk -v t="$t" '$2 == "start" && $1 <= t { s = $3; at = $1 } END { print s, at }' "$work/log.txt")
  single=$(seconds "${capture[@]}" --segment "$segment" --time "$(echo "$t - $start" | bc)" --png "$work/frame.png")
  printf "%-8s %9.2fs %9.2fs %8.3f %13.2fs\n" "$t s" "$seek" "$play" "$(echo "$seek / $play" | bc -l)" "$single"
done
