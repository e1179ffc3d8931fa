#!/usr/bin/env bash
# Builds everything with -Werror and the sanitizers, then runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIDDLES_WERROR=ON -DRIDDLES_SANITIZE=ON
cmake --build build/test -j "$(nproc)"
cd build/test
ctest --output-on-failure -j "$(nproc)" --timeout 600
