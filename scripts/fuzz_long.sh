#!/usr/bin/env bash
# The long fuzz runs: each target (all seven, or those named) fuzzed for FUZZ_CPU_SECONDS of CPU time
# (3600: one hour of one core), at most FUZZ_JOBS (2) at a time, under nice -n 19 so the machine's
# other work goes first. A run goes on from the target's kept corpus (tests/fuzz/corpus/<target>/)
# and its regression inputs, with fresh seeds from the show's data (build/show/, made by
# scripts/setup.sh) and tests/fixtures; at its end the corpus is minimised (-merge=1) back into
# tests/fuzz/corpus/<target>/, so the next run starts where this one stopped, and one line of
# figures is added to tests/fuzz/runs.tsv. Commit both.
#
#   scripts/fuzz_long.sh [TARGET...]     targets: jpeg mesh_file terrain_fog_mesh water_surface
#                                                 archive forge_check manifest
#
# CPU time, not wall time, is what counts: under nice a run may take longer on a busy machine.
# FUZZ_WALL_SECONDS (unset: no limit) stops a run after that much wall time all the same, e.g. to
# fit a session; the figures then say how much CPU time it had.
# The fuzzer's CPU time is read from /proc and the run is stopped with SIGUSR1 (libFuzzer then
# ends gracefully and prints its figures). A finding ends that target's run early: its input is
# kept as build-fuzz/fuzz/<target>/crash-* (or leak-, timeout-, oom-); once mended, copy it into
# tests/fuzz/regressions/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/fuzz_lib.sh
budget="${FUZZ_CPU_SECONDS:-3600}"
wall_budget="${FUZZ_WALL_SECONDS:-0}"
jobs="${FUZZ_JOBS:-2}"
show=build/show
fixtures=tests/fixtures

fuzz_available || { echo "fuzz_long: needs clang and libclang-rt-14-dev" >&2; exit 1; }
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${FUZZ_TARGETS[@]}")
for target in "${targets[@]}"; do
  [[ " ${FUZZ_TARGETS[*]} " == *" $target "* ]] || { echo "fuzz_long: no target '$target'" >&2; exit 2; }
done
fuzz_build seeds

ticks=$(getconf CLK_TCK)
# CPU seconds a process has used (all its threads), from /proc/PID/stat's utime and stime.
cpu_seconds() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo -1; return; }
  stat=${stat##*) }  # the fields after the command name, which may hold spaces
  read -r -a fields <<<"$stat"
  echo $(((fields[11] + fields[12]) / ticks))
}

run_target() {
  local target=$1 out="$FUZZ_BUILD/fuzz/$1"
  local new="$out/new" seeds="$out/seeds" log="$out/long.log" merged="$out/merged"
  local kept="tests/fuzz/corpus/$target"
  mkdir -p "$new" "$kept"
  rm -rf "$seeds"
  if [ -f "$show/data.gm" ]; then
    "$FUZZ_BUILD/bin/fuzz_seeds" "$target" "$seeds" "$show" "$fixtures" >/dev/null
  else
    echo "fuzz_long: $target: no $show/data.gm, so no fresh seeds (run scripts/setup.sh)" >&2
    mkdir -p "$seeds"
  fi
  local before
  before=$(find "$kept" -type f | wc -l)
  touch "$out/started"  # findings of this run are the artifacts newer than this

  # shellcheck disable=SC2046
  nice -n 19 "$FUZZ_BUILD/bin/${target}_fuzzer" $(fuzz_options "$target") -artifact_prefix="$out/" \
    $(fuzz_corpus_args "$target" "$new" "$seeds") >"$log" 2>&1 &
  local pid=$! used=0 status=0 start=$SECONDS
  while kill -0 "$pid" 2>/dev/null; do
    used=$(cpu_seconds "$pid")
    if [ "$used" -ge "$budget" ] || { [ "$wall_budget" -gt 0 ] && [ $((SECONDS - start)) -ge "$wall_budget" ]; }; then
      kill -USR1 "$pid" 2>/dev/null || true
      break
    fi
    sleep 5
  done
  wait "$pid" || status=$?

  # Minimise: only the inputs that add coverage go back into the kept corpus.
  rm -rf "$merged"
  mkdir -p "$merged"
  # shellcheck disable=SC2046
  nice -n 19 "$FUZZ_BUILD/bin/${target}_fuzzer" $(fuzz_options "$target") -merge=1 "$merged" "$kept" "$new" \
    "$seeds" >"$out/merge.log" 2>&1 || { echo "fuzz_long: $target: merge failed, corpus left as it was" >&2; return 1; }
  rm -rf "$kept"
  mv "$merged" "$kept"
  rm -rf "$new"

  local execs cov ft findings after
  read -r execs cov ft < <(fuzz_figures "$log")
  findings=$(find "$out" -maxdepth 1 -type f -newer "$out/started" \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) | wc -l)
  after=$(find "$kept" -type f | wc -l)
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$(date -u +%Y-%m-%dT%H:%MZ)" "$target" "$used" "$execs" "$cov" "$ft" \
    "$before" "$after" "$findings" >>tests/fuzz/runs.tsv
  echo "fuzz_long: $target: ${used}s CPU, $execs runs, cov $cov, ft $ft, corpus $before -> $after files, $findings findings (exit $status)"
}

[ -f tests/fuzz/runs.tsv ] ||
  printf 'date\ttarget\tcpu_seconds\texecutions\tcov\tft\tcorpus_before\tcorpus_after\tfindings\n' >tests/fuzz/runs.tsv
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$target" &
done
wait
