#!/usr/bin/env bash
# Builds everything and runs every test through CTest: the whole suite in a Release build under
# Xvfb, then the whole suite again, the real game included, in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer; then a one-minute soak of the sanitized game and a short run of
# every fuzz target.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh
jobs="$(nproc)"
export jobs # the unit and GL tests run side by side; the e2e tests want the machine to themselves

# The scripts and the launcher template pass shellcheck; the C++ sources are formatted.
shellcheck -x scripts/*.sh dist/vovu5-launcher.sh.in
scripts/check-format.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVOVU5_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
# -noreset: the X server would otherwise restart whenever its last client leaves, and a game
# starting during that restart cannot connect ("GLFW initialization failed. X11: Failed to open display :99.").
# The e2e tests drive the real game through the X server with real time between key presses; on
# a loaded machine a slow frame can swallow a press, so each of them gets one more try.
# shellcheck disable=SC2016 # expanded by the inner shell
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
  ctest --test-dir build --output-on-failure -LE e2e -j"$jobs" &&
  ctest --test-dir build --output-on-failure -L e2e --repeat until-pass:2'

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVOVU5_SANITIZE=ON -DVOVU5_WERROR=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
# The e2e tests start build-sanitize's own game, which inherits these options.
source scripts/sanitize-env.sh
# shellcheck disable=SC2016 # expanded by the inner shell
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
  ctest --test-dir build-sanitize --output-on-failure -LE e2e -j"$jobs" &&
  ctest --test-dir build-sanitize --output-on-failure -L e2e --repeat until-pass:2'

scripts/soak.sh 1
scripts/fuzz.sh 20
