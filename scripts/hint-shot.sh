#!/usr/bin/env bash
# Draws the README's picture of a ring's hint (docs/courses/hint.jpg, 400 x 400) with the built game
# under an X server of its own: a two-ring course of the player's whose first ring carries a hint,
# seen from its start. Needs xdotool and ImageMagick. Build the game first (scripts/quick.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/x-server.sh
source scripts/shot-game.sh
start_x_server
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
mkdir -p docs/courses
make_game_folder "[window]\nrender_scale = 1\n[game]\ncourse = first-steps\n"
cat > "$folder/data/vovu5/courses/first-steps.toml" <<'COURSE'
name = "First Steps"
[start]
position = [0.0, 100.0, 0.0]
heading = 0.0
[[ring]]
position = [0.0, 100.0, 40.0]
yaw = 0.0
hint = "Hold W to speed up"
[[ring]]
position = [0.0, 100.0, 80.0]
yaw = 0.0
COURSE
run_game
shoot docs/courses/hint.jpg
stop_game
