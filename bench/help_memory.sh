#!/usr/bin/env bash
# The real game's resident memory with the help text shown, for each game tree given: 5 s after
# its window shows with the help hidden, then every 5 s for a minute after F3 shows the help, at
# 800 x 800 with the shipped settings. A tree is a source folder with its Release build in
# <tree>/build. Run from anywhere:
#   bench/help_memory.sh <tree>...
set -euo pipefail

# shellcheck disable=SC2016 # expanded by the inner shell
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
  set -euo pipefail
  rss_kb() { awk "/^VmRSS/ { print \$2 }" "/proc/$1/status"; }
  for tree in "$@"; do
    data="$(mktemp -d)"
    cd "$tree"
    XDG_DATA_HOME="$data" build/vovu5 >/dev/null 2>&1 &
    game=$!
    window=""
    while [ -z "$window" ]; do
      sleep 0.2
      window=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n 1) || true
    done
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 5
    hidden=$(rss_kb "$game")
    xdotool keydown F3; sleep 0.3; xdotool keyup F3
    shown=()
    for _ in $(seq 12); do
      sleep 5
      shown+=("$(rss_kb "$game")")
    done
    kill "$game"
    wait "$game" || true
    rm -rf "$data"
    echo "$(basename "$tree"): resident memory, help hidden ${hidden} kB; help shown, every 5 s for a minute: ${shown[*]} kB"
  done
' help_memory "$@"
