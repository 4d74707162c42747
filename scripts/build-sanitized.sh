#!/usr/bin/env bash
# Usage: scripts/build-sanitized.sh [target...]
# Configures and builds build-sanitize/ (every target, or those named): one clang build with
# AddressSanitizer and UndefinedBehaviorSanitizer for the sanitized tests, the soak and the game,
# whose libraries also carry libFuzzer's coverage instrumentation for the fuzz targets built there.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVOVU5_SANITIZE=ON -DVOVU5_FUZZ=ON \
  -DVOVU5_WERROR=ON >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build-sanitize -j"$(nproc)" --target "$@"
else
  cmake --build build-sanitize -j"$(nproc)"
fi
