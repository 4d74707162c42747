#!/usr/bin/env bash
# Draws the README's pictures of the replay with the built game under an X server of its own: the
# author's run of Sky Spiral replayed from the course list, seen from a trackside camera
# (docs/replay/trackside.jpg) and from the chase camera at a quarter of the speed
# (docs/replay/slow-motion.jpg), 400 x 400. Needs xdotool and ImageMagick. Build the game first
# (scripts/quick.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/x-server.sh
source scripts/shot-game.sh
start_x_server
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
mkdir -p docs/replay

press() { xdotool keydown --window "$window" "$1"; sleep 0.3; xdotool keyup --window "$window" "$1"; sleep 0.3; }

make_game_folder "[window]\nrender_scale = 1\n"
run_game
press Tab
press v # the author's run of the course under the cursor
sleep 3
press c # trackside
sleep 2.5
shoot docs/replay/trackside.jpg
press c
press c # the chase camera again
press Down
press Down # a quarter of the speed
sleep 2
shoot docs/replay/slow-motion.jpg
press Escape
stop_game
