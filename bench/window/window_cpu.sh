#!/usr/bin/env bash
# CPU use of the real program in a real window: Xvfb, Mesa's software GL
# (llvmpipe), the dummy audio driver. Three cases, each measured from the
# process's own CPU time (user + system, all threads) over a stretch of
# wall-clock time:
#   menu  the main menu standing still, after the splash;
#   level level index 1 standing still (its clock and the cart's gold run);
#   drag  level index 1 while the mouse drags the block in the cart's way down
#         and up without letting go (xdotool, 60 moves a second).
# Usage: bench/window/window_cpu.sh [BUILD_DIR] [SECONDS]   (default build, 10)
# Prints one line a case: "case cpu_percent_of_one_core".
set -euo pipefail
build=${1:-build}
seconds=${2:-10}
program=$build/bin/pelmora
[ -x "$program" ] || { echo "window_cpu: no program at $program" >&2; exit 1; }
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "window_cpu: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, numbered by the server.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "window_cpu: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_RENDER_DRIVER=opengl LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
ticks=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Starts the program with the given options; its pid in $game.
start() {
  rm -rf "$work/data"
  "$program" --size 700x1150 --data-dir "$work/data" "$@" > "$work/game.log" 2>&1 &
  game=$!
  pids+=($game)
}

# CPU percent of one core over $seconds while "$@" runs (or a plain wait).
measure() {
  local before after start_ns end_ns
  before=$(cpu_ticks "$game")
  start_ns=$(date +%s%N)
  if [ $# -gt 0 ]; then "$@"; else sleep "$seconds"; fi
  end_ns=$(date +%s%N)
  after=$(cpu_ticks "$game")
  awk -v t=$((after - before)) -v hz="$ticks" -v ns=$((end_ns - start_ns)) \
    'BEGIN { printf "%.1f\n", 100 * t / hz / (ns / 1e9) }'
}

stop() {
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
}

# Level index 1 ("0,2,1,1,2 2,0,0,0,3"): the vertical block in column 2,
# rows 0-2, stands in the cart's way and is free to slide down to rows 3-5.
# The 700 x 1150 frame is the design area, so window pixels are design points
# with y down: cells are 100 points, column 2's centre is x 300 and row 1's
# centre y 375. The drag takes the block down and up again.
drag_block() {
  local window
  window=$(xdotool search --sync --name '^Pelmora$' | head -n1)
  xdotool mousemove --window "$window" 300 375 mousedown 1
  local moves=$((seconds * 60)) y=375 step=6
  for _ in $(seq "$moves"); do
    y=$((y + step))
    if [ $y -ge 640 ] || [ $y -le 375 ]; then step=$((-step)); fi
    xdotool mousemove --window "$window" 300 "$y"
    sleep 0.0166
  done
  xdotool mouseup 1
}

start
sleep 4  # splash and cross-fade
echo "menu $(measure)"
stop

start --level 1
sleep 2
echo "level $(measure)"
echo "drag $(measure drag_block)"
stop
