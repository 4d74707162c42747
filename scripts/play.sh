#!/usr/bin/env bash
# Builds the game (Release) and starts it from the repository root, where assets/ resolves.
# Without a display it runs the game under Xvfb for a few seconds and saves a screenshot.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target vovu5

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/vovu5
fi

shot="$root/build/screenshot.png"
echo "No display found: running the game under Xvfb for a few seconds instead."
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
  build/vovu5 & game=$!
  sleep 8
  window=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n 1)
  if [ -z "$window" ]; then
    kill "$game" 2>/dev/null
    wait "$game"
    exit 1
  fi
  import -window "$window" "$1"
  # Escape is held until the game has gone: it reads the keys once per frame.
  xdotool windowfocus --sync "$window" keydown Escape
  wait "$game"; status=$?
  xdotool keyup Escape
  exit $status
' _ "$shot"
echo "Screenshot of the running game: $shot"
