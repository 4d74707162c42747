#!/usr/bin/env bash
# Draws the README's pictures of the courses with the built game under an X server of its own:
# each course's start view (docs/courses/<id>.jpg) and the course list (docs/courses/list.jpg),
# 400 x 400. Needs xdotool and ImageMagick. Build the game first (scripts/quick.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/x-server.sh
source scripts/shot-game.sh
start_x_server
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
mkdir -p docs/courses

for file in assets/courses/*.toml; do
  id="$(basename "$file" .toml)"
  make_game_folder "[window]\nrender_scale = 1\n[game]\ncourse = $id\n"
  run_game
  shoot "docs/courses/$id.jpg"
  if [ "$id" = standard ]; then
    xdotool keydown --window "$window" Tab; sleep 0.4; xdotool keyup --window "$window" Tab
    sleep 1
    shoot docs/courses/list.jpg
    xdotool key --window "$window" Tab
  fi
  stop_game
done
