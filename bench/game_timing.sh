#!/usr/bin/env bash
# The real game at 800 x 800 with the shipped settings, measured as a whole process: the median
# of ten starts to the first swapped frame, then the frames swapped in 10 s after the first 3.
# The swap probe (build/bench/libswapprobe.so, see SwapProbe.cpp) is loaded into the game to end
# it at those moments. Run from anywhere after a Release build:
#   bench/game_timing.sh [build folder, default build] [starts, default 10]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
starts="${2:-10}"
export VOVU5_GAME="$build/vovu5" VOVU5_PROBE="$build/bench/libswapprobe.so" VOVU5_STARTS="$starts"
cd "$root"

# One X server for every start, so that its own start-up is not counted.
# shellcheck disable=SC2016 # expanded by the inner shell
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
  set -euo pipefail
  times=()
  for _ in $(seq "$VOVU5_STARTS"); do
    start=$(date +%s%N)
    VOVU5_SWAP_PROBE=startup LD_PRELOAD="$VOVU5_PROBE" "$VOVU5_GAME" >/dev/null 2>&1
    times+=($(( ($(date +%s%N) - start) / 1000000 )))
  done
  sorted=$(printf "%s\n" "${times[@]}" | sort -n | tr "\n" " ")
  echo "start-up to the first swapped frame, ms: $sorted"
  echo "median: $(printf "%s\n" "${times[@]}" | sort -n | sed -n "$(( (VOVU5_STARTS + 1) / 2 ))p") ms"
  VOVU5_SWAP_PROBE=rate LD_PRELOAD="$VOVU5_PROBE" "$VOVU5_GAME" 2>&1 >/dev/null | tail -n 1
'
