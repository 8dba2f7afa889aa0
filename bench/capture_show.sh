#!/usr/bin/env bash
# Speed of the capture: the whole show to an MP4 at 800 × 600, 30 frames a second, with its music,
# as ./run makes it without a display, timed on the wall clock and given as a ratio to the length
# of the show it plays (the goal: at most 1.0, a video in less time than watching the show). Also
# prints the capture's own account of where the time went (--stats), and the ratio the processor
# time alone would allow on this machine's cores when nothing else runs.
#
#   bench/capture_show.sh [BUILD_DIR [CAPTURE OPTIONS…]]     e.g. bench/capture_show.sh build --to 60
#
# Run it on a quiet machine: other work on the same cores shows up in the wall-clock figure.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift $(($# > 0 ? 1 : 0))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start=$(date +%s.%N)
"$build/bin/tharnovelle-capture" --data "$build/show" --size 800x600 --fps 30 --video "$work/show.mp4" --stats "$@" \
  2>"$work/stats.txt"
end=$(date +%s.%N)
frames=$(ffprobe -v error -select_streams v:0 -count_packets -show_entries stream=nb_read_packets -of csv=p=0 \
  "$work/show.mp4")
sed 's/^stats: /  /' "$work/stats.txt"
cpu=$(sed -n 's/.*processor time: capture \([0-9.]*\) s.*ffmpeg \([0-9.]*\) s.*/\1 \2/p' "$work/stats.txt")
awk -v s="$start" -v e="$end" -v f="$frames" -v cpu="$cpu" -v cores="$(nproc)" -v size="$(stat -c %s "$work/show.mp4")" '
  BEGIN {
    split(cpu, c, " "); wall = e - s; show = f / 30; busy = c[1] + c[2]
    printf "show played: %d frames, %.1f s; video %.1f MB\n", f, show, size / 1e6
    printf "capture to MP4: %.1f s on the wall clock, %.3f x the show'"'"'s length (goal: at most 1.0)\n", wall, wall / show
    printf "processor time: %.1f s (capture %.1f, ffmpeg %.1f); on %d idle cores at best %.3f x the show'"'"'s length\n", busy, c[1], c[2], cores, busy / cores / show
  }'
