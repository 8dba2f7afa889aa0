#!/usr/bin/env bash
# Speed of the archival capture, each figure taken in this one run on this one machine, as the
# wall clock over the length of show captured (1.0: as long as watching it):
#   1. 1920 × 1080, 60 fps, --supersample 2 (drawn at 3840 × 2160), H.264, --jobs 1
#   2. the same with a job for every two cores, and its speed over one job's against N
#   3. 800 × 600, 30 fps, H.264 as today, on every core, and on two cores (taskset) with one job
#      and with two
# The range is the show's first SECONDS (default 60); the figures scale to the whole show only as
# far as its scenes cost alike. A chunk that starts later in the range still plays every frame
# before it (the capture seeks by playing), so the jobs' speed-up here is bounded by that replay.
#
#   bench/capture_archival.sh [BUILD_DIR [SECONDS [JOBS]]]     JOBS: default a job for every two cores
#
# Memory: each job holds the show's GL state at the drawing size, about 1.2 GB in scene 1 and up to
# 3.2 GB later at 3840 × 2160; give fewer JOBS where memory is short.
#
# Run it on a quiet machine: other work on the same cores shows up in every figure.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-60}
capture=$(cd "$build" && pwd)/bin/tharnovelle-capture
data=$(cd "$build" && pwd)/show
cores=$(nproc)
half=${3:-$((cores / 2 > 0 ? cores / 2 : 1))}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one capture and prints its wall-clock seconds.
timed() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr" >&2; return 1; }
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f", e - s }'
}

ratio() { awk -v w="$1" -v s="$seconds" 'BEGIN { printf "%.3f", w / s }'; }

echo "machine: $cores cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')), load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "range: the show's first $seconds s"
hd=(--data "$data" --size 1920x1080 --fps 60 --supersample 2 --to "$seconds")
one=$(timed "$capture" "${hd[@]}" --video "$work/hd1.mp4")
echo "1920x1080 60 fps supersample 2, --jobs 1:      $one s, $(ratio "$one") x the show's length"
many=$(timed "$capture" "${hd[@]}" --jobs "$half" --video "$work/hd$half.mp4")
echo "1920x1080 60 fps supersample 2, --jobs $half:      $many s, $(ratio "$many") x the show's length;" \
  "$(awk -v a="$one" -v b="$many" -v n="$half" 'BEGIN { printf "%.2f x one job'"'"'s speed (goal: at least %.1f)", a / b, 0.8 * n }')"
sd=(--data "$data" --size 800x600 --fps 30 --to "$seconds")
all=$(timed "$capture" "${sd[@]}" --video "$work/sd.mp4")
echo "800x600 30 fps, --jobs 1, $cores cores:          $all s, $(ratio "$all") x the show's length"
if command -v taskset >/dev/null && [ "$cores" -ge 2 ]; then
  two1=$(timed taskset -c 0,1 "$capture" "${sd[@]}" --video "$work/sd2.mp4")
  echo "800x600 30 fps, --jobs 1, 2 cores:           $two1 s, $(ratio "$two1") x the show's length (goal: at most 0.5)"
  two2=$(timed taskset -c 0,1 "$capture" "${sd[@]}" --jobs 2 --video "$work/sd22.mp4")
  echo "800x600 30 fps, --jobs 2, 2 cores:           $two2 s, $(ratio "$two2") x the show's length (goal: at most 0.5)"
fi
