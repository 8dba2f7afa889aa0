#!/usr/bin/env bash
# Renders the whole show to a video with its music: 800 × 600, 30 frames a second, H.264 and AAC,
# by default into build/show/show.mp4, with the capture's progress line on a terminal; then says
# where the file is and how long it took. For a machine without a display (./run does this there).
#
#   scripts/show_video.sh [FILE.mp4 [CAPTURE OPTIONS…]]
#
# Capture options after the file (a shorter --to, another --size) serve tests and previews.
# BUILD_DIR names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
video=${1:-$build/show/show.mp4}
shift $(($# > 0 ? 1 : 0))

start=$(date +%s.%N)
"$build/bin/tharnovelle-capture" --data "$build/show" --size 800x600 --fps 30 --video "$video" "$@"
end=$(date +%s.%N)
took=$(awk -v s="$start" -v e="$end" 'BEGIN { t = e - s; printf "%d min %02d s", t / 60, t % 60 }')
echo "The show is in $(realpath "$video") (made in $took)."
