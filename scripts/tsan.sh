#!/usr/bin/env bash
# Builds the SDK and services tests with the thread sanitizer and runs them with the simulated
# SDKs delivering their off-main events truly concurrently, beside the frames.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIDDLES_WERROR=ON -DRIDDLES_TSAN=ON -DRIDDLES_BENCH=OFF
cmake --build build/tsan -j "$(nproc)" --target sdk_tests services_tests
export RIDDLES_SDK_DELIVERY=concurrent
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
./build/tsan/sdk_tests --gtest_brief=1
./build/tsan/services_tests --gtest_brief=1
