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
start_x_server
folder="$(mktemp -d)"
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$folder"' EXIT
mkdir -p docs/replay "$folder/assets/settings"
for asset in assets/*/; do
  name="$(basename "$asset")"
  [ "$name" = settings ] || ln -s "$root/$asset" "$folder/assets/$name"
done
printf '[window]\nrender_scale = 1\n' > "$folder/assets/settings/settings.ini"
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

press() { xdotool keydown --window "$window" "$1"; sleep 0.3; xdotool keyup --window "$window" "$1"; sleep 0.3; }
shoot() {
  import -window "$window" png:- | convert - -resize 400x400 -quality 85 "$1"
  echo "Saved $1"
}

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
xdotool key --window "$window" Escape || true
wait "$game" || true
