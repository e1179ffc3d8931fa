#!/usr/bin/env bash
# Fuzzes the loaders of outside input with libFuzzer: builds one program per target in fuzz/
# with clang and the address and undefined-behaviour sanitizers (in build/fuzz), then runs each
# for SECONDS (default 60), starting from the inputs saved in fuzz/corpus/<target>/. New inputs
# go to build/fuzz/corpus/; a crash is written to build/fuzz/crashes/<target>/ and the script
# fails. Copy every crashing input into fuzz/corpus/<target>/ and mend it: the ordinary tests
# (fuzz_regression_tests) replay that folder from then on.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(TemplateLoader PointerScriptParser RoomListDecoder DateTexts RemoteConfigValues)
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
status=0
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/crashes/$t"
  echo "fuzz.sh: $t for ${seconds} s"
  if ! "build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="build/fuzz/crashes/$t/" "build/fuzz/corpus/$t" "fuzz/corpus/$t" 2>"build/fuzz/$t.log"; then
    status=1
    echo "fuzz.sh: $t failed (see build/fuzz/$t.log); its input is in build/fuzz/crashes/$t/" >&2
  fi
  grep -E "^#[0-9]+ *DONE|^Done" "build/fuzz/$t.log" | tail -1 || true
done
exit $status
