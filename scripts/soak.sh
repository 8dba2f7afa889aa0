#!/usr/bin/env bash
# Soak: the whole show captured twice offscreen (tharnovelle-capture, fixed-step clock) must give
# the same frames, and the capture's memory must not grow from segment to segment.
#
#   scripts/soak.sh [FPS] [WxH]        defaults: 10 frames a second, 640x480
#
# Each run writes its frames to build/soak/runN/frames/ and samples the capture's resident size
# (VmRSS) and peak (VmHWM) from /proc four times a second together with the number of frames
# written so far; the capture log names the segments and their start times, which gives each
# sample its segment. Frames are compared by the capture's manifest when it writes one, else by
# the SHA-256 of each PNG (the PNGs are deleted once hashed). Prints one line per segment (peak
# resident size within it, peak so far at its start) and a verdict; exit status 1 when the runs
# differ or a capture fails. Results stay in build/soak/.
set -euo pipefail
cd "$(dirname "$0")/.."
fps=${1:-10}
size=${2:-640x480}
capture=build/bin/tharnovelle-capture
out=build/soak
[ -x "$capture" ] && [ -f build/show/data.gm ] || { echo "soak: build first (scripts/setup.sh)" >&2; exit 1; }

# kB of a field of /proc/PID/status, or nothing once the process is gone.
status_kb() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status" 2>/dev/null || true; }

run_capture() {
  local dir=$out/run$1
  rm -rf "$dir"
  mkdir -p "$dir/frames"
  nice -n 10 "$capture" --data build/show --size "$size" --fps "$fps" --out "$dir/frames" --log "$dir/log.txt" \
    >"$dir/stdout.txt" 2>"$dir/stderr.txt" &
  local pid=$! rss hwm
  : >"$dir/samples.txt"
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(status_kb "$pid" VmRSS)
    hwm=$(status_kb "$pid" VmHWM)
    [ -n "$rss" ] && [ -n "$hwm" ] && echo "$(find "$dir/frames" -name 'frame_*.png' | wc -l) $rss $hwm" >>"$dir/samples.txt"
    sleep 0.25
  done
  wait "$pid" || { cat "$dir/stderr.txt"; echo "soak: capture $1 failed" >&2; return 1; }
  # Prefer the capture's own manifest of frame hashes, when it writes one.
  local manifest
  manifest=$(find "$dir/frames" -maxdepth 1 -name 'manifest*' | head -n1)
  if [ -n "$manifest" ]; then
    cp "$manifest" "$dir/hashes.txt"
  else
    (cd "$dir/frames" && find . -name 'frame_*.png' -print0 | sort -z | xargs -0 sha256sum) >"$dir/hashes.txt"
  fi
  rm -rf "$dir/frames"
}

# One line per segment of run $1, in show order: name, frames, the peak VmRSS sampled within it and
# VmHWM (the peak so far) when it was first sampled, in MB; "-" for a segment too short to be
# sampled. A sample taken when K frames had been written belongs to the segment of frame K - 1.
segment_memory() {
  local dir=$out/run$1 total
  total=$(wc -l <"$dir/hashes.txt")
  awk -v fps="$fps" -v total="$total" '
    BEGIN { n = 0 }
    FNR == NR { if ($2 == "start") { name[n] = $3; first[n] = int($1 * fps + 0.5); n++ } next }
    { frames = $1; rss = $2; hwm = $3
      s = -1
      for (i = 0; i < n; i++) if (frames > first[i]) s = i
      if (!(s in peak)) { peak[s] = 0; startHwm[s] = hwm }
      if (rss > peak[s]) peak[s] = rss
      if (hwm > last) last = hwm }
    END {
      printf "%-10s %6s  %14s  %17s\n", "segment", "frames", "peak RSS (MB)", "VmHWM at start"
      if (-1 in peak) printf "%-10s %6s  %14.1f  %17s\n", "start-up", "-", peak[-1] / 1024, "-"
      for (i = 0; i < n; i++) {
        count = (i + 1 < n ? first[i + 1] : total) - first[i]
        if (i in peak) printf "%-10s %6d  %14.1f  %17.1f\n", name[i], count, peak[i] / 1024, startHwm[i] / 1024
        else printf "%-10s %6d  %14s  %17s\n", name[i], count, "-", "-"
      }
      printf "VmHWM at the end: %.1f MB\n", last / 1024 }' "$dir/log.txt" "$dir/samples.txt"
}

mkdir -p "$out"
start=$SECONDS
run_capture 1
run_capture 2
frames=$(wc -l <"$out/run1/hashes.txt")
echo "soak: $frames frames at $size, $fps fps, twice, in $((SECONDS - start)) s"
for run in 1 2; do
  echo "run $run:"
  segment_memory $run
done | tee "$out/memory.txt"
if cmp -s "$out/run1/hashes.txt" "$out/run2/hashes.txt"; then
  echo "soak: the two captures are identical, frame for frame"
else
  echo "soak: the captures differ:" >&2
  diff "$out/run1/hashes.txt" "$out/run2/hashes.txt" | head -n 20 >&2
  exit 1
fi
