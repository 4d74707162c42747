#!/usr/bin/env bash
# Plays the real game, built with AddressSanitizer and UndefinedBehaviorSanitizer, under its own
# Xvfb for [minutes] (default 10), its sound mixed into a wave file, with a data folder of its own
# (no course of the machine's player): random held keys, mouse motion, F1/F2/F3 toggles, M (mute),
# R resets, P pauses and the course list (Tab, Up, Down, Enter), then Escape. Fails unless the game plays to the
# end without ending by itself, ends within a minute of Escape with status 0, prints no error line
# and nothing at all on its error output, draws at least half the frames its refresh rate asks
# for in its median second of flight (from Mesa's frame-rate record, once a second), and its
# resident memory at the end is within 5 % of its size at 1 minute (at a third of the run when
# shorter). Prints the memory figures and the frame rates.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
minutes="${1:-10}"
seconds=$((minutes * 60))
sample=$((seconds / 3 < 60 ? seconds / 3 : 60))
game="$root/build-sanitize/vovu5"
[ -x "$game" ] || scripts/build-sanitized.sh vovu5
source scripts/sanitize-env.sh
source scripts/x-server.sh
# AddressSanitizer holds freed blocks back (256 MB by default) to catch their reuse: a small hold
# fills within seconds, where the default would read as growth for minutes.
export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=16"

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
# shellcheck disable=SC2317 # called through the trap
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

start_x_server

# Nothing (and a failed status) once the game has ended.
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status" 2>/dev/null | grep .; }
tap() { xdotool keydown "$1"; sleep 0.4; xdotool keyup "$1"; } # outlasts a slow sanitized frame
# While the help text shows, the game holds about 1 MB more (bench/help_memory.sh; it was some
# 20 MB under the sanitizers when the help was drawn glyph by glyph). A count of F3 taps cannot say
# whether it shows (two taps within one slow frame count once), so the memory figure is the lowest
# of the readings over 5 s either side of an F3 tap: the help is hidden on one side, and a passing
# peak of the driver's is left out.
lowest_rss_kb() {
  local lowest now
  lowest="$(rss_kb)" || return 1
  for _ in $(seq 10); do
    sleep 0.5
    now="$(rss_kb)" || return 1
    if [ "$now" -lt "$lowest" ]; then lowest="$now"; fi
  done
  echo "$lowest"
}
# Fails, printing nothing, when the game is gone before the figure is taken.
settled_rss_kb() {
  local before after
  before="$(lowest_rss_kb)" || return 1
  tap F3
  after="$(lowest_rss_kb)" || return 1
  echo $((before < after ? before : after))
}

mkdir "$work/hud"
# Sound on: OpenAL Soft mixes into a wave file in place of a sound card.
printf '[wave]\nfile = %s\n' "$work/mix.wav" >"$work/alsoft.conf"
XDG_DATA_HOME="$work/data" ALSOFT_DRIVERS=wave ALSOFT_CONF="$work/alsoft.conf" GALLIUM_HUD=fps GALLIUM_HUD_PERIOD=1 GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_DUMP_DIR="$work/hud" \
  "$game" >"$work/out" 2>"$work/err" &
game_pid=$!
window=""
for _ in $(seq 600); do
  window="$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "soak: the game opened no window"; cat "$work/out" "$work/err"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool mousemove --window "$window" 400 400

# Every view and overlay once before the first figure: the driver compiles what each needs.
for key in F1 F1 F2 F2 F3 F3 m m r; do tap "$key"; done
# Ten seconds of flight, thrust held and the mouse swinging, before any key that pauses: however
# long the random play below leaves the game paused, its frame rate in flight is on record.
xdotool keydown w
for turn in $(seq 20); do
  xdotool mousemove --window "$window" $((400 + (turn % 5) * 20 - 40)) $((400 + (turn % 3) * 20 - 20))
  sleep 0.5
done
xdotool keyup w
start=$SECONDS
rss_at_sample=""
held=""
failed=0
while [ $((SECONDS - start)) -lt "$seconds" ]; do
  kill -0 "$game_pid" 2>/dev/null || break
  if [ -z "$rss_at_sample" ] && [ $((SECONDS - start)) -ge "$sample" ]; then
    rss_at_sample="$(settled_rss_kb)" || rss_at_sample=""
  fi
  case $((RANDOM % 9)) in
    0 | 1) # hold or let go of thrust
      [ -n "$held" ] && xdotool keyup "$held"
      held="$(shuf -n1 -e w s a d space shift "")"
      [ -n "$held" ] && xdotool keydown "$held" ;;
    2 | 3 | 4) xdotool mousemove_relative -- $((RANDOM % 121 - 60)) $((RANDOM % 81 - 40)) ;;
    5) tap "$(shuf -n1 -e F1 F2 F3 m)" ;;
    6) tap r ;;
    7) xdotool mousemove --window "$window" 400 400 ;; # the pointer stops at the screen's edges
    8) tap "$(shuf -n1 -e p Tab Up Down Return)" ;;
  esac
  sleep "0.$((RANDOM % 9 + 1))"
done
[ -n "$held" ] && xdotool keyup "$held"
# The end figure, then Escape held until the game ends: a minute at the most, then it is killed.
# An Escape tapped before it closes the course list if it shows (and quits if it does not).
rss_at_end="$(settled_rss_kb)" || rss_at_end=""
played=$((SECONDS - start))
if ! kill -0 "$game_pid" 2>/dev/null; then
  echo "soak: the game ended by itself after about $played s, before Escape"
  failed=1
fi
tap Escape
sleep 0.5
xdotool keydown Escape
for _ in $(seq 600); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "soak: the game did not end within 60 s of Escape; killed"
  kill -KILL "$game_pid"
  failed=1
fi
status=0
wait "$game_pid" || status=$?
game_pid=""
xdotool keyup Escape

refresh_rate=60 # the shipped settings'
# A paused game rests: it draws only when its picture may change, a frame or two at a time, so
# Mesa's record for a second that ends a rest counts a few frames over all the seconds of the rest.
# A record of 5 frames a second or more is a second of flight; the one that spans the moment a
# pause begins or ends counts part of a second of flight, so the rate held is the median's.
flight="$(awk '$1 >= 5 { print $1 }' "$work/hud/fps" 2>/dev/null | sort -g || true)"
flying="$(printf '%s' "$flight" | grep -c . || true)"
median="$(printf '%s\n' "$flight" | awk -v n="$flying" 'NR == int((n + 1) / 2) { printf "%d", $1 }')"
errors="$(cat "$work/out" "$work/err" | grep -ci 'error\|sanitizer\|runtime' || true)"
echo "soak: ${minutes} min, status $status, resident memory ${rss_at_sample:-?} kB at ${sample} s and ${rss_at_end:-?} kB at the end, $flying s of flight in about $played s at a median ${median:-0} frames a second, $errors error lines"
[ "$status" -eq 0 ] || failed=1
[ "$errors" -eq 0 ] || { cat "$work/out" "$work/err" | grep -i 'error\|sanitizer\|runtime' | head -20; failed=1; }
if [ -s "$work/err" ]; then
  echo "soak: the game wrote to its error output"
  failed=1
fi
if [ -z "$rss_at_sample" ] || [ -z "$rss_at_end" ]; then
  echo "soak: a memory figure is missing"
  failed=1
elif [ "$rss_at_end" -gt $((rss_at_sample * 105 / 100)) ]; then
  echo "soak: resident memory grew by more than 5 %"
  failed=1
fi
if [ "$flying" -eq 0 ] || [ "${median:-0}" -lt $((refresh_rate / 2)) ]; then
  echo "soak: its median second of flight drew ${median:-0} frames, under half the refresh rate of $refresh_rate"
  failed=1
fi
[ "$failed" -eq 0 ] || { echo "soak: FAILED"; tail -40 "$work/err"; }
exit "$failed"
