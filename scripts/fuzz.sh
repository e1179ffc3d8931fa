#!/usr/bin/env bash
# Fuzzes the loaders of outside input with libFuzzer: builds one program per target in fuzz/
# with clang and the address and undefined-behaviour sanitizers (in build/fuzz), then runs each
# for SECONDS (default 60), starting from the inputs saved in fuzz/corpus/<target>/. New inputs
# go to build/fuzz/corpus/; a crash is written to build/fuzz/crashes/<target>/ and the script
# fails. Copy every crashing input into fuzz/corpus/<target>/ and mend it: the ordinary tests
# (fuzz_regression_tests) replay that folder from then on.
# FUZZ_PARALLEL=N runs N targets at once (one core each, at low priority); the last lines give
# each target's executions, coverage, corpus size and crashing inputs.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(TemplateLoader PointerScriptParser RoomListDecoder DateTexts RemoteConfigValues CrossPromotionList)
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is not installed (apt-get install clang); libFuzzer comes with it" >&2
  exit 2
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DRIDDLES_SANITIZE=ON \
  -DRIDDLES_FUZZ=ON -DRIDDLES_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build/fuzz -j 4 --target "${targets[@]/#/fuzz_}"
export RIDDLES_CONTENT="$PWD/content"
# The cross-promotion target writes videos into a data folder per input: memory-backed if it can.
[ -w /dev/shm ] && export TMPDIR=/dev/shm
# Targets run side by side, FUZZ_PARALLEL at a time (default 1), each on one core, at low priority.
parallel=${FUZZ_PARALLEL:-1}
run() {
  local t=$1 extra=()
  # The promotion runs the whole engine: with its many features, libFuzzer's entropic scheduling
  # costs more time than the runs themselves (8 runs a second instead of 50).
  [ "$t" = CrossPromotionList ] && extra=(-entropic=0)
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/crashes/$t"
  echo "fuzz.sh: $t for ${seconds} s"
  if ! nice -n 10 "build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "${extra[@]}" -artifact_prefix="build/fuzz/crashes/$t/" "build/fuzz/corpus/$t" "fuzz/corpus/$t" \
      2>"build/fuzz/$t.log"; then
    echo "fuzz.sh: $t failed (see build/fuzz/$t.log); its input is in build/fuzz/crashes/$t/" >&2
    return 1
  fi
}
pids=()
status=0
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 1; done
  run "$t" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
# One line per target: executions, coverage, corpus size, and the inputs it crashed on.
for t in "${targets[@]}"; do
  log="build/fuzz/$t.log"
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
  corp=$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' <<<"$last" | cut -d' ' -f2 || true)
  crashes=$(find "build/fuzz/crashes/$t" -type f | wc -l)
  echo "fuzz.sh: $t: ${runs:-?} runs, cov ${cov:-?}, ft ${ft:-?}, corpus ${corp:-?}, ${crashes} crashing inputs"
done
exit $status
