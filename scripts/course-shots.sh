#!/usr/bin/env bash
# Draws the README's pictures of the courses with the built game under an X server of its own:
# each course's start view (docs/courses/<id>.jpg) and the course list (docs/courses/list.jpg),
# 400 x 400. Needs xdotool and ImageMagick. Build the game first (scripts/quick.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/x-server.sh
start_x_server
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
mkdir -p docs/courses

# Starts the game on course $1 in a folder of its own, waits for its picture, and leaves the
# window's id in $window and the game's pid in $game.
start_game() {
  folder="$(mktemp -d)"
  mkdir -p "$folder/assets/settings"
  for asset in assets/*/; do
    name="$(basename "$asset")"
    [ "$name" = settings ] || ln -s "$root/$asset" "$folder/assets/$name"
  done
  printf '[window]\nrender_scale = 1\n[game]\ncourse = %s\n' "$1" > "$folder/assets/settings/settings.ini"
  (cd "$folder" && XDG_DATA_HOME="$folder/data" exec "$root/build/vovu5" > /dev/null 2>&1) &
  game=$!
  window=""
  for _ in $(seq 60); do
    window="$(xdotool search --name Vovu5 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 1
  done
  xdotool windowfocus "$window"
  sleep 8
}

stop_game() {
  xdotool key --window "$window" Escape || true
  wait "$game" || true
  rm -rf "$folder"
}

shoot() {
  import -window "$window" png:- | convert - -resize 400x400 -quality 85 "$1"
  echo "Saved $1"
}

for file in assets/courses/*.toml; do
  id="$(basename "$file" .toml)"
  start_game "$id"
  shoot "docs/courses/$id.jpg"
  if [ "$id" = standard ]; then
    xdotool keydown --window "$window" Tab; sleep 0.4; xdotool keyup --window "$window" Tab
    sleep 1
    shoot docs/courses/list.jpg
    xdotool key --window "$window" Tab
  fi
  stop_game
done
