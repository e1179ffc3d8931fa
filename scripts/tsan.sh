#!/usr/bin/env bash
# Builds the SDK and services tests (and the engine's log and queue tests) with the thread
# sanitizer and runs them with the simulated SDKs delivering their off-main events truly
# concurrently, beside the frames. RIDDLES_JOBS caps the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIDDLES_WERROR=ON -DRIDDLES_TSAN=ON -DRIDDLES_BENCH=OFF \
  "${launcher[@]}"
cmake --build build/tsan -j "${RIDDLES_JOBS:-$(nproc)}" --target engine_tests sdk_tests services_tests
export RIDDLES_SDK_DELIVERY=concurrent
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp"
export RIDDLES_CONTENT="$PWD/content"
./build/tsan/engine_tests --gtest_brief=1 --gtest_filter='LogTest.*:MainThreadQueueTest.*'
./build/tsan/sdk_tests --gtest_brief=1
./build/tsan/services_tests --gtest_brief=1
