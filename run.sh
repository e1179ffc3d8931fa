#!/usr/bin/env bash
# Builds a release build and runs the game; with no arguments, a headless run.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh >&2
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
cmake --build build/release -j "$(nproc)" --target riddles >&2
if [ $# -eq 0 ]; then set -- --headless; fi
exec build/release/riddles "$@"
