#!/usr/bin/env bash
# The day-to-day check, a few minutes: the formatting, the Release build with warnings as errors,
# and every test but those that start the real game (unit and GL tests, under Xvfb). The whole
# test command (scripts/test.sh), which CI runs, adds the real game, the install and the package,
# the sanitized build, the soak and the fuzzers.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/setup.sh
scripts/check-format.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVOVU5_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir build --output-on-failure -LE e2e -j"$(nproc)"
