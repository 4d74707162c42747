#!/usr/bin/env bash
# Draws the README's picture of a ring's hint (docs/courses/hint.jpg, 400 x 400) with the built game
# under an X server of its own: a two-ring course of the player's whose first ring carries a hint,
# seen from its start. Needs xdotool and ImageMagick. Build the game first (scripts/quick.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/x-server.sh
start_x_server
folder="$(mktemp -d)"
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$folder"' EXIT
mkdir -p docs/courses "$folder/assets/settings" "$folder/data/vovu5/courses"
for asset in assets/*/; do
  name="$(basename "$asset")"
  [ "$name" = settings ] || ln -s "$root/$asset" "$folder/assets/$name"
done
printf '[window]\nrender_scale = 1\n[game]\ncourse = first-steps\n' > "$folder/assets/settings/settings.ini"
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
(cd "$folder" && XDG_DATA_HOME="$folder/data" ALSOFT_DRIVERS=none exec "$root/build/vovu5" > /dev/null 2>&1) &
game=$!
window=""
for _ in $(seq 60); do
  window="$(xdotool search --name Vovu5 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 1
done
xdotool windowfocus "$window"
sleep 8
import -window "$window" png:- | convert - -resize 400x400 -quality 85 docs/courses/hint.jpg
echo "Saved docs/courses/hint.jpg"
xdotool key --window "$window" Escape || true
wait "$game" || true
