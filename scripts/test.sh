#!/usr/bin/env bash
# Builds everything and runs every test through CTest: the whole suite in a Release build under
# Xvfb, then the whole suite again, the real game included, in a clang build with AddressSanitizer
# and UndefinedBehaviorSanitizer; then a one-minute soak of the sanitized game and a short run of
# every fuzz target. Prints each stage's time as it ends, and all of them at the end.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/x-server.sh

times=()
# stage <name> <command...>: runs the command as one stage of the run and notes its time.
stage() {
  local name="$1" started=$SECONDS
  shift
  echo "=== $name"
  "$@"
  times+=("$(printf '%-34s %5d s' "$name" $((SECONDS - started)))")
  echo "=== $name: $((SECONDS - started)) s"
}
# shellcheck disable=SC2317 # called through the trap
finish() {
  local status=$?
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ -n "${build_pid:-}" ]; then kill -- "-$build_pid" 2>/dev/null || true; fi
  printf '\nStage times:\n'
  printf '  %s\n' "${times[@]}"
  printf '  %-34s %5d s%s\n' "whole" "$SECONDS" "$([ "$status" -eq 0 ] || echo ", FAILED")"
  printf 'Real-game tests that needed a second try:\n'
  if [ ${#retried[@]} -eq 0 ]; then
    printf '  none\n'
  else
    printf '  %s\n' "${retried[@]}"
  fi
}
trap finish EXIT

lint() {
  # The scripts and the launcher template pass shellcheck; the C++ sources are formatted.
  shellcheck -x scripts/*.sh dist/vovu5-launcher.sh.in bench/*.sh
  scripts/check-format.sh
}

release_build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVOVU5_WERROR=ON >/dev/null
  cmake --build build -j"$(nproc)"
}

# The unit and GL tests, two at a time.
unit_and_gl_tests() {
  ctest --test-dir "$1" --output-on-failure -LE e2e -j"$(nproc)"
}

# The tests that start the real game (and the installed one) drive it through the X server with
# real time between key presses, one at a time: on a loaded machine a slow frame can swallow a
# press, so a failed test gets a second try, unless a sanitizer reported a fault in any of its
# output (the game's sanitizer report fails the test that started it): that fails the run at once.
# Every test that needed its second try is named with its first failure line in the final table,
# and one that needed it in both passes fails the run: that is a fault, not a slow frame.
# Usage: real_game_tests <pass> <build folder> [ctest option...]
retried=()
real_game_tests() {
  local pass="$1" build="$2" log="$2/Testing/Temporary/LastTest.log"
  shift 2
  ctest --test-dir "$build" --output-on-failure -L e2e "$@" && return 0
  if grep -qE 'Sanitizer|runtime error' "$log"; then
    echo "A sanitizer reported a fault (above): no second try."
    return 1
  fi
  local failed=() name entry
  mapfile -t failed < <(sed 's/^[0-9]*://' "$build/Testing/Temporary/LastTestsFailed.log")
  for name in "${failed[@]}"; do
    retried+=("$(printf '%-9s %s: %s' "$pass" "$name" "$(first_failure "$log" "$name")")")
  done
  echo "Trying the failed tests once more (no sanitizer report in their output):"
  ctest --test-dir "$build" --output-on-failure --rerun-failed || return 1
  for name in "${failed[@]}"; do
    for entry in "${retried[@]}"; do
      if [[ $entry != "$pass "* && $entry == *" $name: "* ]]; then
        echo "$name needed its second try in both passes: failing the run."
        return 1
      fi
    done
  done
}

# Why the test failed, from CTest's log: GoogleTest's first "Failure" line and the two after it,
# or the test's last line of output when there is none (a timeout, a crash).
first_failure() {
  awk -v name="$2" '
    /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); inside = ($0 == name); next }
    !inside { next }
    /^<end of output>$/ { inside = 0; next }
    found < 3 && (found > 0 || /: Failure$/) { out = out (found ? " / " : "") $0; found++; next }
    NF { last = $0 }
    END { print (out != "" ? out : last) }
  ' "$1" | cut -c1-300
}

# The sanitized build runs beside the Release build's real-game tests, niced so that the game
# under test keeps the processor it asks for; the tests mostly wait on the game's frames. It runs
# in a process group of its own, which the run stops as a whole when it ends early.
start_sanitized_build() {
  mkdir -p build-sanitize
  setsid nice -n 19 scripts/build-sanitized.sh >build-sanitize/build.log 2>&1 &
  build_pid=$!
}
finish_sanitized_build() {
  local status=0
  wait "$build_pid" || status=$?
  build_pid=""
  if [ "$status" -ne 0 ]; then
    tail -60 build-sanitize/build.log
    return "$status"
  fi
}

sanitized_unit_and_gl_tests() {
  # The tests that start the game start build-sanitize's own, which inherits these options.
  source scripts/sanitize-env.sh
  unit_and_gl_tests build-sanitize
}

stage "set-up (packages)" scripts/setup.sh
stage "lint (shellcheck, format)" lint
stage "Release build" release_build
start_x_server # one for every test stage
stage "Release: unit and GL tests" unit_and_gl_tests build
start_sanitized_build
stage "Release: real game, install, package" real_game_tests Release build
stage "sanitized build (rest of it)" finish_sanitized_build
stage "sanitized: unit and GL tests" sanitized_unit_and_gl_tests
# A minute of play of the sanitized game is the soak's: it presses the same keys and more, and
# checks what PlaySession.AMinuteOfPlayEndsCleanly checks (status 0, nothing on the error output,
# no error line) and more. The game's pace in real time (GameSpeed: 20 s of straight flight in two
# window sizes) is the Release game's property; the soak flies the sanitized one further, and
# SmallWindow flies it in a small window. The starts that differ only in a setting's value
# (Values/GameStart) read it as the settings' unit tests and fuzzing do, both sanitized.
stage "sanitized: real game" real_game_tests sanitized build-sanitize -E "AMinuteOfPlayEndsCleanly|GameSpeed|Values/GameStart"
stage "soak (1 min, sanitized)" scripts/soak.sh 1
# Ten seconds each on the seeds and what earlier runs found: a smoke test that every target still
# builds and runs clean; long searches are `scripts/fuzz.sh 600` on demand.
stage "fuzz (8 targets, 10 s each)" scripts/fuzz.sh 10
