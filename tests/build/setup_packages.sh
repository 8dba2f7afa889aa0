#!/usr/bin/env bash
# scripts/setup.sh's packages, on a copy of the scripts with stand-ins for id, dpkg-query,
# apt-get and cmake: someone who is not root with packages missing is told which and the one
# `sudo apt-get install` line, and nothing is installed or built; ./run's set-up asks only for
# what building and playing need and configures without the tests; ./test's asks for the test
# tools too.
set -euo pipefail
root=${1:?source folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir -p "$work/repo/scripts" "$work/stubs"
cp "$root/scripts/setup.sh" "$root/scripts/make_show.sh" "$work/repo/scripts/"
calls="$work/calls.txt"
: >"$calls"
# dpkg-query: every package is installed but those listed in $work/missing.txt.
cat >"$work/stubs/dpkg-query" <<STUB
#!/bin/sh
for last; do :; done
grep -qx "\$last" "$work/missing.txt" && exit 1
printf 'install ok installed'
STUB
printf '#!/bin/sh\necho 1000\n' >"$work/stubs/id"
printf '#!/bin/sh\necho "apt-get $*" >>"%s"\nexit 1\n' "$calls" >"$work/stubs/apt-get"
printf '#!/bin/sh\necho "cmake $*" >>"%s"\nexit 1\n' "$calls" >"$work/stubs/cmake"
chmod +x "$work/stubs/"*
run_setup() { env PATH="$work/stubs:/usr/bin:/bin" bash "$work/repo/scripts/setup.sh" "$@" >"$work/out" 2>"$work/err"; }

# ./test's set-up without root and with two packages missing, one of each kind.
printf 'libgtest-dev\nlibsdl2-dev\n' >"$work/missing.txt"
code=0
run_setup --tests || code=$?
[ "$code" -eq 1 ] || fail "--tests, packages missing: exit code $code"
grep -qx '  sudo apt-get install libsdl2-dev libgtest-dev' "$work/err" || fail "no install line: $(cat "$work/err")"
grep -q 'missing: libsdl2-dev libgtest-dev$' "$work/err" || fail "the missing packages not named: $(cat "$work/err")"
[ ! -s "$calls" ] || fail "went on to: $(cat "$calls")"

# ./run's set-up with only a test package missing: nothing to install, configured without tests.
printf 'libgtest-dev\nxvfb\n' >"$work/missing.txt"
code=0
run_setup || code=$?
[ "$code" -ne 0 ] || fail "the stand-in cmake failed, but setup.sh did not"
grep -q 'missing' "$work/err" && fail "./run asks for test packages: $(cat "$work/err")"
grep -q '^apt-get' "$calls" && fail "./run installs test packages: $(cat "$calls")"
grep -q '^cmake -S \. -B build .*-DTHARNOVELLE_TESTS=OFF' "$calls" || fail "not configured without the tests: $(cat "$calls")"

# And the same with a build package missing: named, and nothing configured.
printf 'libfluidsynth-dev\n' >"$work/missing.txt"
: >"$calls"
code=0
run_setup || code=$?
[ "$code" -eq 1 ] || fail "a build package missing: exit code $code"
grep -qx '  sudo apt-get install libfluidsynth-dev' "$work/err" || fail "no install line: $(cat "$work/err")"
[ ! -s "$calls" ] || fail "went on to: $(cat "$calls")"

# A word setup.sh does not know is refused.
code=0
run_setup --bogus || code=$?
[ "$code" -eq 2 ] || fail "--bogus: exit code $code"
echo "build setup_packages: ok"
