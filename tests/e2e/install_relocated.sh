#!/usr/bin/env bash
# `cmake --install` into a prefix, the prefix then moved elsewhere: the layout is the one
# described (programs, data, menu entry, icons, man pages, licence, changelog and README), nothing installed
# names the build or source folder, and from an empty folder the moved show and capture tool find
# their data beside their bin folder: the show plays under Xvfb and ends on Escape with nothing
# left behind, the capture tool draws the frame the build's own show folder gives.
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
source "$(dirname "$0")/lib/xvfb_session.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'kill ${show_pid:-} 2>/dev/null || true; stop_xvfb; rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/first" >"$work/install.log" 2>&1 || fail "cmake --install: $(tail "$work/install.log")"
mv "$work/first" "$work/moved"
prefix="$work/moved"
expected="bin/tharnovelle
bin/tharnovelle-capture
bin/tharnovelle-forge
share/applications/tharnovelle.desktop
share/doc/tharnovelle/README
share/doc/tharnovelle/changelog.gz
share/doc/tharnovelle/copyright
share/icons/hicolor/128x128/apps/tharnovelle.png
share/icons/hicolor/256x256/apps/tharnovelle.png
share/icons/hicolor/48x48/apps/tharnovelle.png
share/icons/hicolor/64x64/apps/tharnovelle.png
share/man/man1/tharnovelle-capture.1.gz
share/man/man1/tharnovelle-forge.1.gz
share/man/man6/tharnovelle.6.gz
share/tharnovelle/data.gm
share/tharnovelle/music00.mp3
share/tharnovelle/music01.mp3"
got=$(cd "$prefix" && find . -type f ! -path './share/tharnovelle/images/*' | sed 's|^\./||' | LC_ALL=C sort)
[ "$got" = "$(LC_ALL=C sort <<<"$expected")" ] || fail "installed files: $(diff <(LC_ALL=C sort <<<"$expected") <(echo "$got"))"
[ "$(ls "$prefix/share/tharnovelle/images" | wc -l)" -eq 46 ] || fail "not the 46 pictures"
cmp -s "$prefix/share/tharnovelle/data.gm" "$build/show/data.gm" || fail "data.gm is not the build's"
for folder in "$build" "$root"; do
  if grep -rlF "$folder" "$prefix" >"$work/named.txt"; then fail "installed files name $folder: $(cat "$work/named.txt")"; fi
done

mkdir "$work/empty" "$work/tmp"
cd "$work/empty"
# The capture tool without --data, from a folder without the data.
env TMPDIR="$work/tmp" "$prefix/bin/tharnovelle-capture" --size 160x120 --segment scene5 --time 3 \
  --png "$work/moved.png" >"$work/capture.log" 2>&1 || fail "the moved capture tool: $(cat "$work/capture.log")"
(cd "$build/show" && "$build/bin/tharnovelle-capture" --data . --size 160x120 --segment scene5 --time 3 \
  --png "$work/build.png") >"$work/capture.log" 2>&1 || fail "the build's capture tool: $(cat "$work/capture.log")"
cmp -s "$work/moved.png" "$work/build.png" || fail "the moved capture tool drew another frame"

# The moved show, from the same empty folder.
start_xvfb
env TMPDIR="$work/tmp" SDL_AUDIODRIVER=dummy "$prefix/bin/tharnovelle" >"$work/stdout.txt" 2>"$work/stderr.txt" &
show_pid=$!
dialog_window=$(wait_for_window "Choose your destiny" 30) || fail "no setup dialog: $(cat "$work/stderr.txt")"
sleep 0.3
click_dialog "${dialog_lets_go[@]}"
window=$(wait_for_window "OpenGL window" 60) || fail "the moved show did not start: $(cat "$work/stderr.txt")"
sleep 1
xdotool key --window "$window" Escape
wait_for_exit "$show_pid" 5
show_pid=
[ "$exit_code" -eq 0 ] || fail "Escape: exit code $exit_code: $(cat "$work/stderr.txt")"
[ -z "$(ls -A "$work/tmp")" ] || fail "left in TMPDIR: $(ls -A "$work/tmp")"
[ -z "$(ls -A "$work/empty")" ] || fail "the start folder is not empty: $(ls -A "$work/empty")"
echo "e2e install_relocated: ok"
