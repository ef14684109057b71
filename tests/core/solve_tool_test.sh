#!/bin/sh
# Exit codes and outputs of pelmora-solve.   solve_tool_test.sh PATH_TO_PELMORA_SOLVE
tool=$1
failed=0
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# expect NAME STATUS STDOUT STDERR_PIECE -- ARGS...   (stdin comes from $input)
expect() {
  name=$1 status=$2 stdout=$3 piece=$4
  shift 5
  printf '%b' "$input" | "$tool" "$@" >"$out" 2>"$err"
  got=$?
  if [ "$got" != "$status" ]; then echo "FAIL $name: status $got, wanted $status"; failed=1; fi
  if [ "$(printf '%b' "$stdout")" != "$(cat "$out")" ]; then
    echo "FAIL $name: stdout was"; cat "$out"; failed=1
  fi
  if [ -z "$piece" ] && [ -s "$err" ]; then echo "FAIL $name: unexpected stderr:"; cat "$err"; failed=1; fi
  if [ -n "$piece" ] && ! grep -qF -- "$piece" "$err"; then echo "FAIL $name: stderr lacks '$piece':"; cat "$err"; failed=1; fi
}

input=''
expect "one move" 0 '2 1 2' '' -- --moves "0,2,1,1,2 3,1,0,0,2"
expect "two moves" 0 '3 2 0\n2 3 3' '' -- --moves "1,2,1,1,2 3,0,0,0,3 3,3,1,0,2"
expect "already won" 0 '' '' -- --moves "4,2,1,1,2"
expect "no solution" 1 'none' '' -- --moves "0,2,1,1,2 2,2,1,0,2 4,2,1,0,2"
expect "malformed" 2 '' 'entry 2, field 5 (length)' -- --moves "0,2,1,1,2 3,1,0,0"
expect "no cart" 2 '' 'no cart' -- "3,1,0,0,2"
expect "no arguments" 2 '' 'usage' --
expect "usage warns of long searches" 2 '' 'many one-cell blocks can take' --
expect "unknown option" 2 '' 'usage' -- --fast "0,2,1,1,2"
expect "too many" 2 '' 'usage' -- --moves "0,2,1,1,2" "0,2,1,1,2"

input='0,2,1,1,2 3,1,0,0,2\n4,2,1,1,2\nbad\n0,2,1,1,2 2,2,1,0,2 4,2,1,0,2\n'
expect "many lines" 2 '2 1 2\n\n\ninvalid\n\nnone\n' 'line 3: entry 1, field 2' -- --moves
input='0,2,1,1,2 3,1,0,0,2\n0,2,1,1,2 2,2,1,0,2 4,2,1,0,2'
expect "many lines, last unterminated" 1 '2 1 2\n\nnone\n' '' -- --moves

# The console walk-through: the exact text, and it must not wait on a closed input.
input=''
printf '' | "$tool" "0,2,1,1,2 3,1,0,0,2" >"$out" 2>"$err"
got=$?
# Rows are 20 characters: a bar, six groups of two letters and a space, a bar
# (a space on row 2, the exit).
blank="|$(printf '%18s' '')|\n"
post="|$(printf '%9s' '')CC$(printf '%7s' '')|\n"
frame='+------------------+\n'
before="$frame$blank$post|ZZ ZZ$(printf '%4s' '')CC$(printf '%8s' '')\n$blank$blank$blank|\b$frame"
after="$frame$post$post|ZZ ZZ$(printf '%14s' '')\n$blank$blank$blank|\b$frame"
wanted="\nSearching for a solution...\nDepth searched:   0\b\b\b  1\b\b\b  2\n\nSolved!\n${before}Press ENTER for next move\n${after}Press ENTER for next move\nRun free, prisoner, run! :-)\n"
if [ "$got" != 0 ] || [ "$(printf '%b' "$wanted" | od -c)" != "$(od -c <"$out")" ]; then
  echo "FAIL walk-through: status $got, output"; od -c "$out"; failed=1
fi

[ $failed = 0 ] && echo "all pelmora-solve checks passed"
exit $failed
