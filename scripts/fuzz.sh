#!/usr/bin/env bash
# The short fuzz run of ./test: builds every libFuzzer target (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, in build-fuzz/) and runs each for a few seconds (FUZZ_SECONDS, 8)
# from its kept corpus and its regression inputs, which it leaves as they are. Exit status 1 on
# any finding, with the input kept as build-fuzz/fuzz/<target>/crash-* (or leak-, timeout-, oom-).
# Without clang or its fuzzer runtime (libclang-rt-14-dev) it says so and passes.
# The long runs that grow the kept corpora are scripts/fuzz_long.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz_lib.sh
seconds="${FUZZ_SECONDS:-8}"

if ! fuzz_available; then
  echo "fuzz: clang or libclang-rt-14-dev is not installed; fuzzing skipped"
  exit 0
fi
fuzz_build

status=0
for target in "${FUZZ_TARGETS[@]}"; do
  out="$FUZZ_BUILD/fuzz/$target"
  rm -rf "$out/short"
  mkdir -p "$out/short"
  log="$out/short.log"
  # shellcheck disable=SC2046
  if "$FUZZ_BUILD/bin/${target}_fuzzer" $(fuzz_options "$target") -max_total_time="$seconds" \
       -artifact_prefix="$out/" $(fuzz_corpus_args "$target" "$out/short") >"$log" 2>&1; then
    read -r execs cov _ < <(fuzz_figures "$log")
    echo "fuzz: $target: $execs runs in ${seconds}s, cov $cov, no findings"
  else
    tail -n 60 "$log"
    echo "fuzz: $target: FINDING (input kept as $out/crash-* or similar)" >&2
    status=1
  fi
done
exit $status
