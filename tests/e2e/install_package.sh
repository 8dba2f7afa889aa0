#!/usr/bin/env bash
# The Debian package as a user gets it: made from the build (cpack, into a private folder),
# installed with apt-get, then the installed show played by a throwaway unprivileged user from
# that user's home under a private Xvfb (the dialog, "Let's go!", F12 writes the BMP in the home,
# Escape, exit code 0, nothing left in the temporary folder), its menu entry and man pages
# checked, --help and a start without any display, and finally the package purged: every file it
# installed is gone, and so are the folders it made. The user is removed again.
#
# Needs root and a package manager that installs: skipped (77) with the reason otherwise. Holds a
# machine-wide lock, so that two builds never install at once, and leaves an installed
# tharnovelle package that is not its own alone.
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
source "$(dirname "$0")/lib/xvfb_session.sh"

skip() {
  echo "SKIP: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
for tool in apt-get dpkg cpack useradd userdel runuser flock; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -f "$build/CPackConfig.cmake" ] || fail "no CPackConfig.cmake in $build"

lock_dir=/run/lock
[ -d "$lock_dir" ] && [ -w "$lock_dir" ] || lock_dir=/tmp
exec 9>"$lock_dir/tharnovelle-install-test.lock"
flock -w 900 9 || fail "another install test held the lock for 15 minutes"
if dpkg-query -W -f='${Status}' tharnovelle 2>/dev/null | grep -q 'ok installed'; then
  skip "a tharnovelle package is installed already; it is not this test's to replace"
fi

work=$(mktemp -d)
chmod 0755 "$work"  # the user's home lies below it
user=thnvtest$$
home="$work/home"
installed=no
user_made=no
extra_packages=()
cleanup() {
  set +e
  [ -n "${show_pid:-}" ] && kill "$show_pid" 2>/dev/null && wait "$show_pid" 2>/dev/null
  stop_xvfb
  if [ "$user_made" = yes ]; then
    # Whatever the user still runs is this test's own.
    for pid in $(ps -o pid= -u "$user" 2>/dev/null); do kill -9 "$pid" 2>/dev/null; done
    userdel -r "$user" >/dev/null 2>&1
  fi
  if [ "$installed" = yes ]; then
    apt-get purge -y -qq -o DPkg::Lock::Timeout=300 tharnovelle "${extra_packages[@]}" >/dev/null 2>&1
  fi
  cd /
  rm -rf "$work"
}
trap cleanup EXIT

# --- The package ---
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(tail -n 20 "$work/cpack.log")"
debs=("$work"/package/tharnovelle_*_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single package: $(ls "$work/package")"
deb=${debs[0]}
dpkg-deb -f "$deb" Depends | grep -q 'fonts-liberation2' || fail "Depends lacks the fonts: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || fail "Depends lacks SDL2: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -qE 'gtest|gmock|benchmark|xvfb|xdotool' && fail "Depends pulls test tools: $(dpkg-deb -f "$deb" Depends)"
[ "$(dpkg-deb -f "$deb" Recommends)" = ffmpeg ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"

# What apt would do: a machine that cannot install (no package lists, no network for what is
# missing) is a reason to skip; everything it would add besides the show is purged with it after.
if ! apt-get install -s -y --no-install-recommends "$deb" >"$work/plan.txt" 2>&1; then
  skip "apt-get cannot install the package here: $(grep -E '^E:' "$work/plan.txt" | head -n 3)"
fi
while read -r _ name _; do
  [ "$name" = tharnovelle ] || extra_packages+=("$name")
done < <(grep '^Inst ' "$work/plan.txt")

# Folders that exist now, to tell the package's own from shared ones after the purge.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^$' | sort >"$work/contents.txt"
while read -r path; do [ -e "$path" ] && echo "$path"; done <"$work/contents.txt" >"$work/existing_before.txt" || true

installed=yes
apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 "$deb" >"$work/apt.log" 2>&1 ||
  fail "apt-get install: $(tail -n 20 "$work/apt.log")"
dpkg -L tharnovelle | sort >"$work/listed.txt"

# --- Installed as described ---
for file in /usr/bin/tharnovelle /usr/bin/tharnovelle-capture /usr/bin/tharnovelle-forge; do
  [ -x "$file" ] || fail "$file is not installed"
done
for file in data.gm music00.mp3 music01.mp3 images/Logo.jpg; do
  [ -f "/usr/share/tharnovelle/$file" ] || fail "/usr/share/tharnovelle/$file is not installed"
done
for size in 48 64 128 256; do
  [ -f "/usr/share/icons/hicolor/${size}x${size}/apps/tharnovelle.png" ] || fail "no ${size}x${size} icon"
done
desktop=/usr/share/applications/tharnovelle.desktop
grep -qx 'Exec=tharnovelle' "$desktop" || fail "the menu entry starts something else: $(grep Exec "$desktop")"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the menu entry"
fi
for page in tharnovelle tharnovelle-capture tharnovelle-forge; do
  warnings=$(MANWIDTH=80 man --warnings "$page" 2>&1 >/dev/null) || fail "man $page: $warnings"
  [ -z "$warnings" ] || fail "man $page warns: $warnings"
done
grep -l "$build" /usr/bin/tharnovelle* && fail "an installed program names the build folder $build"

# --- Played by a user from its home ---
useradd --create-home --home-dir "$home" --shell /bin/sh "$user" || fail "useradd $user"
user_made=yes
as_user() {
  runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" PATH=/usr/bin:/bin \
    SDL_AUDIODRIVER=dummy TMPDIR="$home/tmp" "$@"
}
as_user mkdir "$home/tmp"

help=$(cd "$home" && as_user /usr/bin/tharnovelle --help) || fail "--help without a display: exit code $?"
[[ "$help" == "usage: tharnovelle [--help | --version]"* ]] || fail "--help printed: $help"
code=0
(cd "$home" && as_user /usr/bin/tharnovelle >"$work/nodisplay.out" 2>"$work/nodisplay.err") || code=$?
[ "$code" -eq 1 ] || fail "no display: exit code $code"
[ "$(wc -l <"$work/nodisplay.err")" -eq 1 ] || fail "no display: not one line: $(cat "$work/nodisplay.err")"
grep -q 'no display' "$work/nodisplay.err" || fail "no display: $(cat "$work/nodisplay.err")"

start_xvfb
# The home, less the temporary folder and the caches (Mesa's shaders, fontconfig's fonts).
work_listing_before=$(cd "$home" && find . -mindepth 1 \( -path ./tmp -o -path ./.cache \) -prune -o -print | sort)
(cd "$home" && exec runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" \
  PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy TMPDIR="$home/tmp" DISPLAY="$DISPLAY" \
  /usr/bin/tharnovelle >"$work/stdout.txt" 2>"$work/stderr.txt") &
show_pid=$!
dialog_window=$(wait_for_window "Choose your destiny" 30) || fail "no setup dialog: $(cat "$work/stderr.txt")"
sleep 0.3
click_dialog "${dialog_lets_go[@]}"
window=$(wait_for_window "OpenGL window" 60) || fail "the show's window did not appear: $(cat "$work/stderr.txt")"
sleep 2
[ -n "$(ls -A "$home/tmp")" ] || fail "nothing unpacked under the user's TMPDIR while the show runs"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" F12
for _ in $(seq 1 50); do [ -f "$home/screenshot000.bmp" ] && break; sleep 0.1; done
sleep 0.5
[ -f "$home/screenshot000.bmp" ] || fail "F12 wrote no screenshot000.bmp in the home: $(cat "$work/stderr.txt")"
[ "$(stat -c %s "$home/screenshot000.bmp")" -eq 1440054 ] || fail "the screenshot has $(stat -c %s "$home/screenshot000.bmp") bytes"
[ "$(stat -c %U "$home/screenshot000.bmp")" = "$user" ] || fail "the screenshot is not the user's"
xdotool key --window "$window" Escape
wait_for_exit "$show_pid" 5
show_pid=
[ "$exit_code" -eq 0 ] || fail "Escape: exit code $exit_code: $(cat "$work/stderr.txt")"
[ -z "$(ls -A "$home/tmp")" ] || fail "left in the temporary folder: $(ls -A "$home/tmp")"
work_listing_after=$(cd "$home" && find . -mindepth 1 \( -path ./tmp -o -path ./.cache \) -prune -o -print | sort)
[ "$work_listing_after" = "$(printf '%s\n%s' "$work_listing_before" ./screenshot000.bmp | sed '/^$/d' | sort)" ] ||
  fail "the home changed beyond the screenshot: $(diff <(echo "$work_listing_before") <(echo "$work_listing_after"))"
stop_xvfb

# --- Purged: nothing it installed is left ---
apt-get purge -y -qq -o DPkg::Lock::Timeout=300 tharnovelle "${extra_packages[@]}" >"$work/purge.log" 2>&1 ||
  fail "apt-get purge: $(tail -n 20 "$work/purge.log")"
installed=no
dpkg-query -W -f='${Status}' tharnovelle 2>/dev/null | grep -q 'installed' && fail "dpkg still knows tharnovelle"
while read -r path; do
  [ -e "$path" ] || continue
  if [ -d "$path" ] && grep -qx "$path" "$work/existing_before.txt"; then continue; fi  # shared
  fail "left after the purge: $path"
done <"$work/listed.txt"
echo "e2e install_package: ok"
