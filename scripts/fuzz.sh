#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [seconds] [target...]
# Builds the libFuzzer targets (in the sanitized clang build, build-sanitize/, see
# build-sanitized.sh) and runs each of them, or the targets named, for [seconds] (default 600) on
# the seed corpus in tests/fuzz/corpus/<target>/, two at a time. New inputs go to
# build-sanitize/corpus/<target>/; an input that finds a fault is saved as
# build-sanitize/faults/<target>-... and fails the run: fix the fault and keep the input in the
# seed corpus. The shader target needs a GL context, so everything runs under an X server of its
# own (Xvfb).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${1:-600}"
targets=(settings model texture font shader sound course run)
[ $# -gt 1 ] && targets=("${@:2}")
build="build-sanitize"

scripts/build-sanitized.sh "${targets[@]/#/fuzz_}"
source scripts/sanitize-env.sh
source scripts/x-server.sh
mkdir -p "$build/faults"

work="$(mktemp -d)"
xvfb_pid=""
# shellcheck disable=SC2317 # called through the trap
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
start_x_server

# One target's run; its log in $build/fuzz_<target>.log, its verdict in $work/<target>.
fuzz() {
  local target="$1" log="$build/fuzz_$1.log"
  mkdir -p "$build/corpus/$target"
  # -close_fd_mask=1: the loaders' console lines would drown libFuzzer's own; -timeout: an input
  # that takes longer than 10 s is a hang.
  if "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 \
    -print_final_stats=1 -artifact_prefix="$build/faults/$target-" "$build/corpus/$target" \
    "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    echo "fuzz_$target: ${seconds} s, $(grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' \
      "$log" | tr '\n' ' ')" >"$work/$target"
  else
    { echo "fuzz_$target found a fault:"; grep -v '^#\|^INFO\|^stat::' "$log" | tail -40; } >"$work/$target"
    echo failed >"$work/$target.failed"
  fi
}

# Two at a time, in a subshell whose only children are the targets' runs (not the X server).
(
  running=0
  for target in "${targets[@]}"; do
    if [ "$running" -ge 2 ]; then
      wait -n
      running=$((running - 1))
    fi
    fuzz "$target" &
    running=$((running + 1))
  done
  wait
)

failed=0
for target in "${targets[@]}"; do
  cat "$work/$target"
  [ ! -e "$work/$target.failed" ] || failed=1
done
exit "$failed"
