#!/usr/bin/env bash
# Damaged and hostile data through the whole programs. The show, on a data.gm of 512 zero bytes
# (an empty tar), one with a byte flipped inside a mesh, and one that is a FIFO: each is a failed
# unpack, with the box "Error" ("Critical error while unpacking! Sorry..."), the reason on stderr,
# exit code 0 and no unpack directory left. The capture tool, on an images folder where three small
# pictures declare 16000 x 16000 pixels: it renders its frame all the same (the three stand in
# grey), names each picture with the decoder's memory message, and leaves nothing behind.
set -euo pipefail
build=${1:?build directory}
source "$(dirname "$0")/lib/xvfb_session.sh"

whole=$(mktemp)  # the whole archive, to put back
trap 'kill ${show_pid:-} 2>/dev/null || true; rm -f "$whole"; end_show_session' EXIT
begin_show_session "$build/show"
cp data.gm "$whole"

# Runs the show on the data.gm in place, expects the failed unpack and `reason` on stderr.
expect_failed_unpack() {
  local what=$1 reason=$2
  remember_desktop_and_folder
  start_failing_show
  dismiss_box "Error" 60
  wait_for_exit "$show_pid" 5
  expect_clean_way_out "$what" "$exit_code"
  grep -q -- "$reason" "$work/stderr.txt" || fail "$what: no \"$reason\" on stderr: $(cat "$work/stderr.txt")"
}

head -c 512 /dev/zero >data.gm
expect_failed_unpack "512 zero bytes" "data.gm: cannot open data.gm: Unrecognized archive format"

# One byte flipped a megabyte in, inside the data of a stored mesh entry.
cp "$whole" data.gm
offset=1000000
byte=$(od -An -tu1 -j "$offset" -N1 data.gm | tr -d ' ')
printf "$(printf '\\%03o' $((byte ^ 1)))" | dd of=data.gm bs=1 seek="$offset" conv=notrunc status=none
cmp -s data.gm "$whole" && fail "the byte was not flipped"
expect_failed_unpack "a flipped byte" "' is damaged: CRC-32 "

rm data.gm
mkfifo data.gm
expect_failed_unpack "a FIFO" "data.gm: cannot open data.gm: a FIFO, not a regular file"
rm data.gm
cp "$whole" data.gm

# Three pictures whose headers declare 16000 x 16000 pixels (a few hundred bytes each).
export LC_ALL=C
for name in Clouds00 UnderWalls00 Logo; do
  picture=images/$name.jpg
  sof=$(grep -obUaP '\xFF\xC0' "$picture" | head -n 1 | cut -d: -f1)
  [ -n "$sof" ] || fail "$picture: no frame header"
  head -c 2000 "$picture" >"$work/cut.jpg"  # the headers and the start of the scan
  printf '\076\200\076\200' | dd of="$work/cut.jpg" bs=1 seek=$((sof + 5)) conv=notrunc status=none  # 16000 = 0x3E80
  mv "$work/cut.jpg" "$picture"
done
status=0
"$build/bin/tharnovelle-capture" --size 160x120 --segment scene6 --time 19 --png "$work/frame.png" \
  >"$work/capture.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "capture with three huge pictures: exit code $status: $(tail -n 5 "$work/capture.txt")"
[ -s "$work/frame.png" ] || fail "capture with three huge pictures: no frame"
for name in Clouds00 UnderWalls00 Logo; do
  grep -q "images/$name.jpg: Not enough memory for storing the JPEG image" "$work/capture.txt" ||
    fail "capture: $name not refused: $(cat "$work/capture.txt")"
done
[ -z "$(ls -A "$TMPDIR")" ] || fail "capture with three huge pictures: left behind in \$TMPDIR: $(ls -A "$TMPDIR")"
echo "e2e bad_data: ok"
