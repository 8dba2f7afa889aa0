#!/usr/bin/env bash
# The forge's picture commands on a real file: `decode` writes a P6 PPM with the right size and
# colours, `check` reports sizes and the decoder's messages, and refusals give exit status 1 with
# the decoder's message exactly as stored on stderr.
set -euo pipefail
build="$(cd "$1" && pwd)"
forge="$build/bin/tharnovelle-forge"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# 16 × 8, left half red, right half blue, made with libjpeg-turbo at quality 100, 4:4:4.
base64 -d > tiny.jpg <<'PICTURE'
/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEB
AQEBAQEBAQEBAQEBAQH/2wBDAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEB
AQEBAQEBAQH/wAARCAAIABADAREAAhEBAxEB/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/8QAtRAAAgEDAwIEAwUF
BAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3ODk6Q0RFRkdISUpTVFVW
V1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXGx8jJytLT1NXW19jZ2uHi
4+Tl5ufo6erx8vP09fb3+Pn6/8QAHwEAAwEBAQEBAQEBAQAAAAAAAAECAwQFBgcICQoL/8QAtREAAgECBAQDBAcFBAQAAQJ3AAEC
AxEEBSExBhJBUQdhcRMiMoEIFEKRobHBCSMzUvAVYnLRChYkNOEl8RcYGRomJygpKjU2Nzg5OkNERUZHSElKU1RVVldYWVpjZGVm
Z2hpanN0dXZ3eHl6goOEhYaHiImKkpOUlZaXmJmaoqOkpaanqKmqsrO0tba3uLm6wsPExcbHyMnK0tPU1dbX2Nna4uPk5ebn6Onq
8vP09fb3+Pn6/9oADAMBAAIRAxEAPwD8X6/ynP8Av4PyHr/1UD/zXz//2Q==
PICTURE

fail() { echo "FAIL: $*" >&2; exit 1; }

# decode: header, size, and the first pixel of each half (red, then blue, within 3).
"$forge" decode tiny.jpg tiny.ppm || fail "decode exit status $?"
[ "$(head -c 12 tiny.ppm | tr '\n' ' ')" = "P6 16 8 255 " ] || fail "PPM header: $(head -c 12 tiny.ppm | od -c)"
[ "$(stat -c %s tiny.ppm)" -eq $((12 + 16 * 8 * 3)) ] || fail "PPM size $(stat -c %s tiny.ppm)"
near() { [ $(( $1 > $2 ? $1 - $2 : $2 - $1 )) -le 3 ]; }
read -r r g b < <(od -An -tu1 -j 12 -N 3 tiny.ppm)
near "$r" 255 && near "$g" 0 && near "$b" 0 || fail "left pixel $r $g $b"
read -r r g b < <(od -An -tu1 -j $((12 + 15 * 3)) -N 3 tiny.ppm)
near "$r" 0 && near "$g" 0 && near "$b" 255 || fail "right pixel $r $g $b"

# Refusals: exit status 1 and the message exactly, its own line feed kept.
printf '\xff\xd8\xff\xe1' > exif.jpg
set +e
"$forge" decode exif.jpg out.ppm 2> said.txt; status=$?
set -e
[ "$status" -eq 1 ] || fail "refusal exit status $status"
cmp -s said.txt <(printf 'Invalid JPG file.\n') || fail "message: $(od -c said.txt)"
[ ! -e out.ppm ] || fail "a refused picture left a file"
set +e
"$forge" decode /dev/null out.ppm 2> said.txt; status=$?
set -e
[ "$status" -eq 1 ] && cmp -s said.txt <(printf 'Not a JPG file ?\n') || fail "empty file: $(od -c said.txt)"

head -c 100 tiny.jpg > cut.jpg

# check: one line per file, exit status 1 when any fails.
set +e
"$forge" check tiny.jpg exif.jpg cut.jpg > report.txt; status=$?
set -e
[ "$status" -eq 1 ] || fail "check exit status $status"
expected="tiny.jpg: ok 16x8
exif.jpg: Invalid JPG file.
cut.jpg: Invalid JPG file. No SOS marker found."
[ "$(cat report.txt)" = "$expected" ] || fail "check report: $(cat report.txt)"
"$forge" check tiny.jpg > /dev/null || fail "check of a sound picture"
echo "forge pictures: ok"
