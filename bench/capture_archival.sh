#!/usr/bin/env bash
# Speed of the archival capture, each figure taken in this one run on this one machine, as the
# wall clock over the length of show captured (1.0: as long as watching it):
#   1. 1920 × 1080, 60 fps, --supersample 2 (drawn at 3840 × 2160), H.264, --jobs 1
#   2. the same with a job for every two cores, and its speed over one job's against N
#   3. the jobs without the replay: N processes at once, each capturing 1/N of the range from the
#      show's start (what --jobs N gives once the capture seeks without playing up to a chunk)
#   4. 800 × 600, 30 fps, H.264 as today, on every core, and on two cores (taskset) with one job
#      and with two
# The range is the show's first SECONDS (default 60); the figures scale to the whole show only as
# far as its scenes cost alike. A chunk that starts later in the range still plays every frame
# before it (the capture seeks by playing), so the jobs' speed-up here is bounded by that replay.
#
#   bench/capture_archival.sh [BUILD_DIR [SECONDS [JOBS]]]     JOBS: default a job for every two cores
#
# Memory: each job holds the show's GL state at the drawing size, 1.2 to 3.2 GB at 3840 × 2160
# (measured in scene 1); give fewer JOBS where memory is short.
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

# Runs one capture and prints its wall-clock seconds and the processor seconds of it and every
# process it waited for (its chunks, ffmpeg).
timed() {
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -f "%U %S" -o "$work/cpu" "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr" >&2; return 1; }
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v cpu="$(cat "$work/cpu")" 'BEGIN { split(cpu, c, " "); printf "%.1f %.1f\n", e - s, c[1] + c[2] }'
}

ratio() { awk -v w="$1" -v s="$seconds" 'BEGIN { printf "%.3f", w / s }'; }
# What the processor time alone would allow on N idle cores, as a ratio to the show's length.
bound() { awk -v c="$1" -v n="$2" -v s="$seconds" 'BEGIN { printf "%.0f processor s, at best %.3f x on %d idle cores", c, c / n / s, n }'; }

echo "machine: $cores cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')), load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "range: the show's first $seconds s"
hd=(--data "$data" --size 1920x1080 --fps 60 --supersample 2 --to "$seconds")
read -r one one_cpu < <(timed "$capture" "${hd[@]}" --video "$work/hd1.mp4")
echo "1920x1080 60 fps supersample 2, --jobs 1: $one s, $(ratio "$one") x the show's length ($(bound "$one_cpu" "$cores"))"
read -r many many_cpu < <(timed "$capture" "${hd[@]}" --jobs "$half" --video "$work/hd$half.mp4")
echo "1920x1080 60 fps supersample 2, --jobs $half: $many s, $(ratio "$many") x the show's length ($(bound "$many_cpu" "$cores"));" \
  "$(awk -v a="$one" -v b="$many" -v n="$half" 'BEGIN { printf "%.2f x one job'"'"'s speed (goal: at least %.1f)", a / b, 0.8 * n }')"
# What the jobs would give once a chunk costs only its own frames (the capture seeking without
# playing up to its start): N processes at once, each capturing 1/N of the range from the show's
# start, against one process capturing the whole range.
start=$(date +%s.%N)
pids=()
for i in $(seq "$half"); do
  "$capture" --data "$data" --size 1920x1080 --fps 60 --supersample 2 \
    --to "$(awk -v s="$seconds" -v n="$half" 'BEGIN { printf "%.6f", s / n }')" --video "$work/alone$i.mp4" 2>/dev/null &
  pids+=($!)
done
wait "${pids[@]}"
alone=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
echo "1920x1080 60 fps supersample 2, $half processes of 1/$half of the range at once (no replay): $alone s," \
  "$(ratio "$alone") x the show's length; $(awk -v a="$one" -v b="$alone" 'BEGIN { printf "%.2f", a / b }') x one job's speed"
sd=(--data "$data" --size 800x600 --fps 30 --to "$seconds")
read -r all all_cpu < <(timed "$capture" "${sd[@]}" --video "$work/sd.mp4")
echo "800x600 30 fps, --jobs 1, $cores cores: $all s, $(ratio "$all") x the show's length ($(bound "$all_cpu" "$cores"))"
if command -v taskset >/dev/null && [ "$cores" -ge 2 ]; then
  read -r two1 two1_cpu < <(timed taskset -c 0,1 "$capture" "${sd[@]}" --video "$work/sd2.mp4")
  echo "800x600 30 fps, --jobs 1, 2 cores: $two1 s, $(ratio "$two1") x the show's length, goal at most 0.5 ($(bound "$two1_cpu" 2))"
  read -r two2 two2_cpu < <(timed taskset -c 0,1 "$capture" "${sd[@]}" --jobs 2 --video "$work/sd22.mp4")
  echo "800x600 30 fps, --jobs 2, 2 cores: $two2 s, $(ratio "$two2") x the show's length, goal at most 0.5 ($(bound "$two2_cpu" 2))"
fi
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
