#!/usr/bin/env bash
# The command line: --help lists everything and --version prints one line;
# import and export work without a terminal, print their report or their
# reason and write nothing when they fail; wrong usage exits 2 with the usage;
# starting the program itself needs a terminal.
set -euo pipefail
binary="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

check() {
  local expected_status="$1" expected_out="$2" expected_err="$3"
  shift 3
  local out err status=0
  out=$("$@" 2>"$work/err" </dev/null) || status=$?
  err=$(cat "$work/err")
  [[ $status == "$expected_status" ]] || { echo "$*: status $status, expected $expected_status" >&2; exit 1; }
  [[ $out == $expected_out ]] || { echo "$*: stdout '$out'" >&2; exit 1; }
  [[ $err == $expected_err ]] || { echo "$*: stderr '$err'" >&2; exit 1; }
}

usage=$'numira: *\nusage: numira *'
check 0 "*Usage: numira*import IN.csv OUT.LOT*export IN.LOT OUT.csv*--date-order*--force*" "" "$binary" --help
check 0 "*--picks K*--all*" "" "$binary" import --help
check 0 "numira 1.5" "" "$binary" --version
check 2 "" "$usage" "$binary" --colour
check 2 "" "$usage" "$binary" --version extra
check 2 "" "$usage" "$binary" notes.txt
check 2 "" $'numira: OUT.LOT is required\nusage: numira import *' "$binary" import draws.csv
check 2 "" "numira: --picks: *usage: numira import *" "$binary" import draws.csv out.lot --picks 11
check 2 "" "numira: *usage: numira export *" "$binary" export a.lot b.txt
check 1 "" "numira: needs a terminal" "$binary"
check 1 "" "numira: needs a terminal" "$binary" draws.csv

printf 'Draw;Datum;Zahl 1;Zahl 2;Zahl 3;Zahl 4;Zahl 5;Zahl 6;Zusatzzahl\r\n' >draws.csv
printf '3;13.01.2001;5;12;49;1;7;3;22\r\n2;06.01.2001;4;17;23;30;41;45;9\r\n' >>draws.csv
printf '1;30.12.2000;5;9;13;21;31;40;11\r\n' >>draws.csv
check 0 "*dates: column 2 'Datum', day first; numbers: columns 3–8*kept 3 draws of 6 numbers from 1 to 49*wrote draws.lot" "" \
  "$binary" import draws.csv draws.lot
[[ "$(head -1 draws.lot)" == $'3,6,49,"draws"\r' ]] || { echo "draws.lot: $(head -1 draws.lot)" >&2; exit 1; }
before="$(cat draws.lot)"
check 1 "" "numira: draws.lot: exists; --force replaces it" "$binary" import draws.csv draws.lot
check 0 "*title \"Zahlen\"*" "" "$binary" import draws.csv draws.lot --force --title Zahlen
check 0 "wrote back.csv: 3 draws of 6 numbers" "" "$binary" export draws.lot back.csv
[[ "$(cat back.csv)" == $'date,n1,n2,n3,n4,n5,n6\n2000-12-30,5,9,13,21,31,40\n2001-01-06,4,17,23,30,41,45\n2001-01-13,1,3,5,7,12,49' ]] ||
  { echo "back.csv: $(cat back.csv)" >&2; exit 1; }

printf 'date,n1\n13/01/2003,5\n01/14/2003,6\n' >unclear.csv
check 1 "" "numira: unclear.csv: *--date-order dmy|mdy" "$binary" import unclear.csv unclear.lot
check 1 "" "numira: missing.csv: File not found" "$binary" import missing.csv missing.lot
[[ ! -e unclear.lot && ! -e missing.lot ]] || { echo "a failed import wrote a file" >&2; exit 1; }
echo "command line e2e passed"
