#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [seconds] [target...]
# Builds the libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer, in
# build-fuzz/) and runs each of them, or the targets named, for [seconds] (default 600) on the seed
# corpus in tests/fuzz/corpus/<target>/. New inputs go to build-fuzz/corpus/<target>/; an input
# that finds a fault is saved as build-fuzz/faults/<target>-... and fails the run: fix the fault
# and keep the input in the seed corpus. The shader target needs a GL context, so everything runs
# under Xvfb.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${1:-600}"
targets=(settings model texture font shader sound)
[ $# -gt 1 ] && targets=("${@:2}")

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOVU5_FUZZ=ON -DVOVU5_TESTS=OFF \
  -DVOVU5_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
source scripts/sanitize-env.sh
mkdir -p build-fuzz/faults

failed=0
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target"
  log="build-fuzz/fuzz_$target.log"
  echo "fuzz_$target: ${seconds} s"
  # -close_fd_mask=1: the loaders' console lines would drown libFuzzer's own; -timeout: an input
  # that takes longer than 10 s is a hang.
  if xvfb-run -a -s "-screen 0 640x480x24 -noreset" "build-fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/faults/$target-" "build-fuzz/corpus/$target" "tests/fuzz/corpus/$target" \
    >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" | tr '\n' ' '
    echo
  else
    echo "fuzz_$target found a fault:"
    grep -v '^#\|^INFO\|^stat::' "$log" | tail -40
    failed=1
  fi
done
exit "$failed"
