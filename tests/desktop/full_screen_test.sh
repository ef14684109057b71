#!/usr/bin/env bash
# F11 in a real window on an X server of its own, under a window manager or
# on the bare server: full screen gives the whole screen to the game, whose
# frame follows (F12's screenshot is screen-sized), and F11 again gives back
# the window exactly as it was, at its size and place.
# Usage: full_screen_test.sh PROGRAM RESOURCES WORK_DIR openbox|bare
set -euo pipefail
program=$1 resources=$2 work=$3 manager=$4
screen_width=1600 screen_height=1400
rm -rf "$work"
mkdir -p "$work"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
fail() { echo "full_screen_test: $*" >&2; exit 1; }

# The server picks a free display itself and says which.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

# Openbox names itself on the root window before it handles map requests, so
# a window mapped then can stay unmapped: wait for its startup command instead.
if [ "$manager" = openbox ]; then
  openbox --startup "touch $work/wm-ready" > "$work/openbox.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done
  [ -e "$work/wm-ready" ] || fail "openbox did not start: $(cat "$work/openbox.log")"
fi

"$program" --demo --size 500x700 --resources "$resources" --data-dir "$work/data" > "$work/game.log" 2>&1 &
pids+=($!)
# The window once it is mapped: focusing one that is not yet viewable is an X error.
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Pelmora$' | head -n1) || true
[ -n "$window" ] || fail "the window did not appear: $(cat "$work/game.log")"
geometry() { xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }
# Waits up to 5 s for the geometry to match a pattern.
await() { for _ in $(seq 50); do [[ $(geometry) =~ $1 ]] && return 0; sleep 0.1; done; fail "$2: $(geometry)"; }
# PNG width and height from the header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
shot() {
  rm -f "$work/data/screenshot.png"
  xdotool key F12
  for _ in $(seq 50); do [ -s "$work/data/screenshot.png" ] && break; sleep 0.1; done
  [ -s "$work/data/screenshot.png" ] || fail "no screenshot"
  png_size "$work/data/screenshot.png"
}

await "WIDTH=500 HEIGHT=700" "the window did not open at 500x700"
sleep 0.3
before=$(geometry)
for _ in $(seq 20); do timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null && break; sleep 0.1; done
[ "$(shot)" = "500x700" ] || fail "the window's screenshot is not 500x700"

xdotool key F11
await "WIDTH=$screen_width HEIGHT=$screen_height" "full screen did not take the screen"
sleep 0.3
size=$(shot)
[ "$size" = "${screen_width}x${screen_height}" ] || fail "the full-screen frame is $size"

xdotool key F11
await "^${before}\$" "leaving full screen did not restore $before"
sleep 0.3
size=$(shot)
[ "$size" = "500x700" ] || fail "after full screen the frame is $size"
echo "full_screen_test ($manager): full screen and back to $before"
