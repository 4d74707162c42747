# shellcheck shell=bash
# Sourced by the scripts that need an X server of their own. start_x_server starts Xvfb at
# 1280 x 1024 and exports its DISPLAY; xvfb_pid holds its process, for the caller to stop.
# -noreset: the server would otherwise restart whenever its last client leaves, and a game
# starting during that restart could not connect.
start_x_server() {
  local display_file
  display_file="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$display_file" 2>/dev/null &
  # shellcheck disable=SC2034 # read by the script that sources this one
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  DISPLAY=":$(cat "$display_file")"
  rm -f "$display_file"
  if [ "$DISPLAY" = ":" ]; then
    echo "Xvfb did not start"
    return 1
  fi
  export DISPLAY
}
