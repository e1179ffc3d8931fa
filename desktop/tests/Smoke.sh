#!/usr/bin/env bash
# Runs the desktop smoke test (the program and its arguments) on a display of its own: a fresh
# Xvfb on a display number it picks itself, so parallel runs never collide.
set -euo pipefail
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "desktop smoke test SKIPPED: Xvfb is not installed (scripts/deps.sh installs xvfb)"
  exit 77
fi
dir=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for _ in $(seq 200); do
  [ -s "$dir/display" ] && break
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  echo "Xvfb did not start:"
  cat "$dir/xvfb.log"
  exit 1
fi
export DISPLAY=":$(head -n 1 "$dir/display")"
unset WAYLAND_DISPLAY
"$@"
