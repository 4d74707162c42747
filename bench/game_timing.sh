#!/usr/bin/env bash
# The real game at 800 x 800 with the shipped settings, measured as a whole process: over ten
# starts, the median time from before the process starts to its first swapped frame (and to its
# end, the first frame being the last); then the frames swapped in 10 s after the first 3.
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
  median() { printf "%s\n" "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
  sorted() { printf "%s\n" "$@" | sort -n | tr "\n" " "; }
  swaps=()
  ends=()
  for _ in $(seq "$VOVU5_STARTS"); do
    start=$(date +%s%N)
    said=$(VOVU5_STARTED_NS=$start VOVU5_SWAP_PROBE=startup LD_PRELOAD="$VOVU5_PROBE" "$VOVU5_GAME" 2>&1 >/dev/null)
    ends+=($(( ($(date +%s%N) - start) / 1000000 )))
    swaps+=("$(sed -n "s/^first frame swapped after \([0-9]*\) ms$/\1/p" <<<"$said")")
  done
  echo "start-up to the first swapped frame, ms: $(sorted "${swaps[@]}")"
  echo "median: $(median "${swaps[@]}") ms"
  echo "to the end of the process (exit after that frame), median: $(median "${ends[@]}") ms"
  VOVU5_SWAP_PROBE=rate LD_PRELOAD="$VOVU5_PROBE" "$VOVU5_GAME" 2>&1 >/dev/null | tail -n 1
'
