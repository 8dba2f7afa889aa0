#!/usr/bin/env bash
# The whole test suite under AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer:
# builds every program and test in build-asan/ with -DSANITIZE=address,undefined, makes the show's
# data in build-asan/show/ with the sanitized forge, and runs every test with ctest (unit, GL,
# data, end-to-end with the sanitized show under Xvfb). The first sanitizer finding ends its
# program with an error, so its test fails. Leaks inside the system libraries are suppressed
# (tests/sanitizer/lsan.supp); nothing of the show's own code is.
#
#   scripts/sanitize.sh [CTEST ARGS...]     e.g. -R Jpeg to run some tests only
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-asan
root=$PWD

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=address,undefined >/dev/null
fi
# Everything the tests run (the benchmarks are no tests).
targets=(tharnovelle tharnovelle-capture tharnovelle-forge unit_tests gl_tests data_tests e2e_close_window screen-grab)
nice -n 10 cmake --build "$build" --target "${targets[@]}" -- -j2 | { grep -vE '^\[[0-9]+/[0-9]+\] ' || true; }

# intercept_tls_get_addr=0: this compiler's sanitizer runtime takes some dynamic TLS blocks of
# dlopen'd libraries (Mesa's) for an old glibc layout and reads a bogus range from them, and the
# leak checker's tracer then crashes at exit ("Tracer caught signal 11") after a passing test. The
# blocks are then not scanned for pointers; only dlopen'd libraries have such blocks, not the show.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=23:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=24"

# The show's folder, made by the sanitized forge (so the forge runs under the sanitizers too).
mkdir -p "$build/show"
cp -f "$build/bin/tharnovelle" "$build/show/"
if [ "$build/bin/tharnovelle-forge" -nt "$build/show/.forge-stamp" ]; then
  nice -n 10 "$build/bin/tharnovelle-forge" build "$build/show" >"$build/forge.log" 2>&1 ||
    { tail -n 40 "$build/forge.log"; echo "sanitize: the forge failed (see $build/forge.log)" >&2; exit 1; }
  touch "$build/show/.forge-stamp"
fi

nice -n 10 ctest --test-dir "$build" --output-on-failure -j2 "$@"
