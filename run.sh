#!/usr/bin/env bash
# Builds a release build and runs the game in a window; `./run.sh --headless ...` runs it without
# one (see --help). RIDDLES_JOBS caps the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh >&2
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
cmake --build build/release -j "${RIDDLES_JOBS:-$(nproc)}" --target riddles >&2
exec build/release/riddles "$@"
