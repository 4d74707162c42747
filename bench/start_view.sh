#!/usr/bin/env bash
# The real game's resting start view (nothing pressed) at 800 x 800, for each game tree given: its
# frame rate at render scale auto (frames swapped in 10 s, see SwapProbe.cpp), and screenshots
# 12 s after start at auto and at scale 1, with the PSNR of the one against the other over the
# rings and the flyer (600 x 440 pixels from (100, 60)). The screenshots go to the output folder.
# A tree is a source folder with its Release build in <tree>/build. Run from anywhere:
#   bench/start_view.sh <output folder> <tree>...
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
shift
export VOVU5_PROBE="$root/build/bench/libswapprobe.so"

# shellcheck disable=SC2016 # expanded by the inner shell
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
  set -euo pipefail
  out="$1"
  shift
  # start_game <tree> <render scale> [variable=value...]: starts the game of <tree> in a folder of
  # its own ($folder) with its assets and its settings at that scale, as a new player (no best
  # run); its pid in $game, its error output in $folder/errors.
  start_game() {
    local tree="$1" scale="$2"
    shift 2
    folder="$(mktemp -d)"
    mkdir -p "$folder/assets/settings" "$folder/data"
    for item in "$tree"/assets/*; do
      [ "$(basename "$item")" = settings ] || ln -s "$item" "$folder/assets/"
    done
    sed "s/^render_scale = .*/render_scale = $scale/" "$tree/assets/settings/settings.ini" \
      >"$folder/assets/settings/settings.ini"
    cd "$folder"
    env XDG_DATA_HOME="$folder/data" "$@" "$tree/build/vovu5" >/dev/null 2>"$folder/errors" &
    game=$!
    cd - >/dev/null
  }
  # shot <tree> <render scale> <name>: the window 12 s after it shows, as <out>/<name>.png.
  shot() {
    local window=""
    start_game "$1" "$2"
    while [ -z "$window" ]; do
      sleep 0.2
      window=$(xdotool search --onlyvisible --pid "$game" 2>/dev/null | head -n 1) || true
    done
    sleep 12
    import -window "$window" "$out/$3.png"
    kill "$game"
    wait "$game" || true
    rm -rf "$folder"
  }
  for tree in "$@"; do
    name=$(basename "$tree")
    start_game "$tree" auto VOVU5_SWAP_PROBE=rate LD_PRELOAD="$VOVU5_PROBE"
    wait "$game" || true
    echo "$name at auto: $(tail -n 1 "$folder/errors")"
    rm -rf "$folder"
    shot "$tree" auto "$name-auto"
    shot "$tree" 1 "$name-scale1"
    psnr=$(compare -metric PSNR -extract 600x440+100+60 "$out/$name-auto.png" "$out/$name-scale1.png" null: 2>&1) || true
    echo "$name: rings and flyer at auto against scale 1: $psnr dB"
  done
' start_view "$out" "$@"
