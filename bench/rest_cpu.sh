#!/usr/bin/env bash
# The real game's CPU share at 800 x 800 with the shipped settings, for each game tree given: the
# process's own CPU time (user and system, /proc/<pid>/stat) over 5 s at rest in play, paused (P),
# with the course list open (Tab), and paused with its window unmapped (not viewable, as when
# minimised), in % of one core. A tree is a source folder with its Release build in <tree>/build.
# Run from anywhere:
#   bench/rest_cpu.sh <tree>...
set -euo pipefail

# shellcheck disable=SC2016 # expanded by the inner shell
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
  set -euo pipefail
  ticks_per_second=$(getconf CLK_TCK)
  # cpu_ticks <pid>: the user and system CPU time the process has used, in clock ticks.
  cpu_ticks() {
    awk "{ print \$14 + \$15 }" "/proc/$1/stat"
  }
  # share <pid> <label>: the CPU the process uses over the next 5 s, in % of one core.
  share() {
    local before after
    before=$(cpu_ticks "$1")
    sleep 5
    after=$(cpu_ticks "$1")
    awk -v used=$((after - before)) -v hz="$ticks_per_second" -v label="$2" \
      "BEGIN { printf \"  %s: %.1f %% of a core\\n\", label, used * 100 / (5 * hz) }"
  }
  for tree in "$@"; do
    folder="$(mktemp -d)"
    mkdir -p "$folder/data"
    ln -s "$tree/assets" "$folder/assets"
    cd "$folder"
    env XDG_DATA_HOME="$folder/data" XDG_CONFIG_HOME="$folder/config" "$tree/build/vovu5" >/dev/null 2>&1 &
    game=$!
    cd - >/dev/null
    window=""
    while [ -z "$window" ]; do
      sleep 0.2
      window=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n 1) || true
    done
    xdotool windowfocus --sync "$window"
    sleep 8
    echo "$(basename "$tree"):"
    share "$game" "at rest in play"
    xdotool key p
    sleep 1
    share "$game" "paused"
    xdotool key Tab
    sleep 1
    share "$game" "the course list open"
    xdotool key Tab
    xdotool windowunmap "$window"
    sleep 1
    share "$game" "paused, the window unmapped"
    xdotool windowmap "$window"
    kill "$game"
    wait "$game" || true
    rm -rf "$folder"
  done
' bash "$@"
