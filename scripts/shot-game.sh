# shellcheck shell=bash
# Sourced by the scripts that draw the README's pictures with the built game (scripts/quick.sh
# builds it), after scripts/x-server.sh has started an X server. make_game_folder makes a folder
# to start the game in ($folder: the game's assets linked in, settings.ini holding $1, an empty
# player's folder in $folder/data); run_game starts the game there without sound, waits for its
# picture and leaves the window's id in $window and the game's pid in $game; shoot saves the
# window at 400 x 400 as $1; stop_game ends the game and removes its folder. Needs xdotool and
# ImageMagick.
make_game_folder() {
  folder="$(mktemp -d)"
  mkdir -p "$folder/assets/settings" "$folder/data/vovu5/courses"
  for asset in "${root:?}"/assets/*/; do
    local name
    name="$(basename "$asset")"
    [ "$name" = settings ] || ln -s "$asset" "$folder/assets/$name"
  done
  printf '%b' "$1" > "$folder/assets/settings/settings.ini"
}

run_game() {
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
}

shoot() {
  import -window "$window" png:- | convert - -resize 400x400 -quality 85 "$1"
  echo "Saved $1"
}

stop_game() {
  xdotool key --window "$window" Escape || true
  wait "$game" || true
  rm -rf "$folder"
}
