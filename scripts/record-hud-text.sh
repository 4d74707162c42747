#!/usr/bin/env bash
# Records the HUD text test's pictures (tests/effects/data/hud-text-*.png) anew from what the HUD
# draws now, for a change that means to draw the HUD's text otherwise. Builds the recorder in
# build/ and runs it under an X server of its own; look at the pictures before committing them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target hud_text_record
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/tests/effects/hud_text_record
