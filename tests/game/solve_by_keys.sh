#!/usr/bin/env bash
# The desktop program solves a level of the catalogue by keys alone: the
# solver's shortest solution (which ends with the cart's way clear) becomes a
# script of Tab presses (to each moved block) and arrow presses (one a cell),
# the cart then slides out through the exit, and Enter takes the next level.
#   solve_by_keys.sh PELMORA PELMORA_SOLVE RESOURCES CATALOGUE LEVEL_INDEX WORK_DIR
set -euo pipefail
pelmora=$1 solve=$2 resources=$3 catalogue=$4 level=$5 work=$6
rm -rf "$work"
mkdir -p "$work"
fail() { echo "solve_by_keys: $*" >&2; exit 1; }

# The catalogue holds one level a line after its opening bracket.
board=$(sed -n "$((level + 2))p" "$catalogue" | sed -E 's/.*"board":"([^"]*)".*/\1/')
[ -n "$board" ] || fail "no level $level in $catalogue"
read -ra entries <<<"$board"
blocks=${#entries[@]}
"$solve" --moves "$board" >"$work/moves.txt" || fail "no solution for $board"

{
  echo "wait 0.5"
  focus=0  # no block focused yet; Tab goes to block 1 first
  arrows=(left right up down)
  count=0
  cart=${entries[0]%%,*}  # the cart (block 1) starts at this column
  slide() {  # block, cells, direction
    local presses=$(( focus == 0 ? $1 : ($1 - focus + blocks) % blocks ))
    for ((i = 0; i < presses; i++)); do echo "key tab"; done
    focus=$1
    for ((i = 0; i < $2; i++)); do echo "key ${arrows[$3]}"; count=$((count + 1)); done
  }
  while read -r id distance direction; do
    slide "$id" "$distance" "$direction"
    if [ "$id" -eq 1 ]; then cart=$(( direction == 1 ? cart + distance : cart - distance )); fi
  done <"$work/moves.txt"
  slide 1 $((4 - cart)) 1  # out through the exit
  echo "# $count cells"
  echo "wait 2.5"
  echo "dump solved.txt"
  echo "key enter"
  echo "wait 1.5"
  echo "dump next.txt"
} >"$work/keys.script"

(cd "$work" && "$pelmora" --headless --size 700x1150 --data-dir "$work/data" --resources "$resources" \
   --level "$level" --script "$work/keys.script") >"$work/play.log" 2>&1 || { cat "$work/play.log" >&2; fail "pelmora failed"; }
cells=$(sed -n 's/^# \([0-9]*\) cells$/\1/p' "$work/keys.script")
grep -q "\"Moves: $cells\"" "$work/solved.txt" || fail "the solved board does not show $cells moves"
grep -q "AlertBox" "$work/solved.txt" || fail "no result dialog after the solution"
grep -q '"Level 2"' "$work/next.txt" && grep -q '"Moves: 0"' "$work/next.txt" || fail "the next level is not shown"
echo "solve_by_keys: level $level solved in $cells key moves"
