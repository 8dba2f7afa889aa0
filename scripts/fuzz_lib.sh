# Shared by scripts/fuzz.sh (the short run of ./test) and scripts/fuzz_long.sh (the long runs);
# sourced from the repository root. The fuzz build lives in build-fuzz/ (clang, -DFUZZ=ON); each
# target's kept corpus in tests/fuzz/corpus/<target>/, inputs that once failed in
# tests/fuzz/regressions/<target>/, and everything a run makes in build-fuzz/fuzz/<target>/.

FUZZ_TARGETS=(jpeg mesh_file terrain_fog_mesh water_surface archive forge_check manifest)
FUZZ_BUILD=build-fuzz

# Largest input a target is given: pictures up to 8 KB, meshes 4 KB, archives 16 KB.
fuzz_max_len() {
  case $1 in
    jpeg) echo 8192 ;;
    mesh_file | terrain_fog_mesh | water_surface) echo 4096 ;;
    *) echo 16384 ;;
  esac
}

# libFuzzer's options for a target: an input still running after 60 seconds is a hang, 2 GB of
# memory a finding too (3 GB where pictures are decoded: the decoder takes pictures of up to
# 16384 × 16384 pixels, whose picture and image are 1 GB each); the targets' own output is
# dropped (the sanitizers' reports and libFuzzer's stay). libFuzzer's timeout is wall time, and under nice -n 19 on a busy machine an
# input of half a second (libarchive's RAR decoder setting up its window, under ASan) once took
# twelve: hence 60, far above any input's CPU time and still a sure catch of an endless loop.
#
# A single malloc above the RSS limit is a finding too, except where archives are read: on some
# malformed RAR 4 file headers libarchive asks for about 4 GB while reading the header, never
# touches it and reports a bad header (regressions/archive/huge-header-allocation-rar-*; outside
# the fuzzer the show's resident memory stays at 15 MB). There one allocation may be 8 GB, and
# memory really used is still held to the RSS limit.
fuzz_options() {
  local rss=2048 malloc=0
  case $1 in jpeg | forge_check) rss=3072 ;; esac
  case $1 in archive | forge_check) malloc=8192 ;; esac
  echo "-max_len=$(fuzz_max_len "$1") -timeout=60 -rss_limit_mb=$rss -malloc_limit_mb=$malloc -close_fd_mask=3" \
    "-print_final_stats=1"
}

fuzz_available() {
  command -v clang++ >/dev/null 2>&1 &&
    dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "ok installed"
}

# Configures (once) and builds every target, and the seed maker when asked (fuzz_build seeds);
# the log is kept on failure.
fuzz_build() {
  mkdir -p "$FUZZ_BUILD/fuzz"
  local log="$FUZZ_BUILD/fuzz/build.log" targets=()
  [ "${1:-}" = seeds ] && targets+=(fuzz_seeds)
  for t in "${FUZZ_TARGETS[@]}"; do targets+=("${t}_fuzzer"); done
  if [ ! -f "$FUZZ_BUILD/build.ninja" ]; then
    cmake -S . -B "$FUZZ_BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON >"$log" 2>&1 || { cat "$log"; return 1; }
  fi
  nice -n 10 cmake --build "$FUZZ_BUILD" --target "${targets[@]}" -- -j2 >"$log" 2>&1 || { cat "$log"; return 1; }
}

# The corpus folders a run reads, the first being where new inputs go: only those that exist
# (libFuzzer refuses a missing one).
fuzz_corpus_args() {
  local target=$1 first=$2 dir
  shift 2
  echo -n "$first"
  for dir in "tests/fuzz/corpus/$target" "tests/fuzz/regressions/$target" "$@"; do
    [ -d "$dir" ] && echo -n " $dir"
  done
  echo
}

# What a run's log says: "EXECS COV FT" (0 for what it does not say).
fuzz_figures() {
  local log=$1 execs cov ft
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -n1 | grep -o '[0-9]*$' || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n1 | grep -o '[0-9]*$' || true)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n1 | grep -o '[0-9]*$' || true)
  echo "${execs:-0} ${cov:-0} ${ft:-0}"
}
