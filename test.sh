#!/usr/bin/env bash
# Checks the formatting; builds everything with -Werror and the sanitizers and runs every test;
# then builds Release (the optimiser finds warnings a Debug build does not).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "test.sh: checking the formatting"
  git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run --Werror
fi

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIDDLES_WERROR=ON -DRIDDLES_SANITIZE=ON
cmake --build build/test -j "$(nproc)"
(cd build/test && ctest --output-on-failure -j "$(nproc)" --timeout 600)

# The Release build, with warnings as errors, so that what only the optimiser sees
# (-Wnull-dereference, -Wrestrict) fails here; the tests run again on the optimised code.
cmake -S . -B build/release-check -G Ninja -DCMAKE_BUILD_TYPE=Release -DRIDDLES_WERROR=ON -DRIDDLES_SANITIZE=OFF
cmake --build build/release-check -j "$(nproc)"
(cd build/release-check && ctest --output-on-failure -j "$(nproc)" --timeout 600)

# The engine's log, the SDK and the services tests under the thread sanitizer, with the simulated
# SDKs delivering their off-main events truly concurrently.
bash scripts/tsan.sh
