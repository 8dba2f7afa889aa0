#!/usr/bin/env bash
# A short fuzz run of the JPEG decoder: builds the libFuzzer targets with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer in build-fuzz/, writes a seed corpus with libjpeg-turbo and
# fuzzes for about a minute (FUZZ_SECONDS). Exit status 1 on any finding, with the input kept in
# build-fuzz/fuzz/. Without clang or its fuzzer runtime (libclang-rt-14-dev) it says so and
# passes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
build=build-fuzz

if ! command -v clang++ >/dev/null 2>&1 ||
   ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "ok installed"; then
  echo "fuzz: clang or libclang-rt-14-dev is not installed; fuzzing skipped"
  exit 0
fi

mkdir -p "$build/fuzz"
log="$build/fuzz/build.log"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON >"$log" 2>&1 || { cat "$log"; exit 1; }
fi
cmake --build "$build" --target jpeg_fuzzer jpeg_fuzz_seeds -- -j2 >"$log" 2>&1 || { cat "$log"; exit 1; }

seeds="$build/fuzz/jpeg-seeds"
corpus="$build/fuzz/jpeg-corpus"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus"
"$build/bin/jpeg_fuzz_seeds" "$seeds"

run_log="$build/fuzz/jpeg.log"
if "$build/bin/jpeg_fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
     -artifact_prefix="$build/fuzz/jpeg-" -print_final_stats=1 "$corpus" "$seeds" >"$run_log" 2>&1; then
  echo "fuzz: jpeg decoder: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$run_log" | grep -o '[0-9]*$') runs in ${seconds}s, no findings"
else
  tail -n 60 "$run_log"
  echo "fuzz: jpeg decoder: FINDING (input kept as $build/fuzz/jpeg-*)" >&2
  exit 1
fi
