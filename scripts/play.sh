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
# shellcheck disable=SC2016 # the inner script expands its own variables
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
  build/vovu5 > build/play.log 2>&1 & game=$!
  window=""
  for _ in $(seq 1 100); do # up to 20 s for the window
    window=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    if ! kill -0 "$game" 2>/dev/null; then
      wait "$game"; status=$?
      echo "The game ended before its window appeared (status $status). Its console:" >&2
      cat build/play.log >&2
      exit 1
    fi
    sleep 0.2
  done
  if [ -z "$window" ]; then
    echo "The game window did not appear within 20 seconds. Its console so far:" >&2
    cat build/play.log >&2
    kill "$game" 2>/dev/null
    wait "$game"
    exit 1
  fi
  sleep 5 # the first frames compile the shaders
  import -window "$window" "$1"
  xdotool windowfocus --sync "$window" key Escape
  wait "$game"; status=$?
  cat build/play.log
  exit $status
' _ "$shot"
echo "Screenshot of the running game: $shot"
