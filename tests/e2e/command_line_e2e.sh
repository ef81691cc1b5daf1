#!/usr/bin/env bash
# The command line: --help and --version print one line and succeed; any other
# argument is a usage error; without a terminal the program refuses to start.
set -euo pipefail
binary="$1"

check() {
  local expected_status="$1" expected_out="$2" expected_err="$3"
  shift 3
  local out err status=0
  out=$("$@" 2>/tmp/numira-cli-err.$$ </dev/null) || status=$?
  err=$(cat /tmp/numira-cli-err.$$)
  rm -f /tmp/numira-cli-err.$$
  [[ $status == "$expected_status" ]] || { echo "$*: status $status, expected $expected_status" >&2; exit 1; }
  [[ $out == $expected_out ]] || { echo "$*: stdout '$out'" >&2; exit 1; }
  [[ $err == $expected_err ]] || { echo "$*: stderr '$err'" >&2; exit 1; }
}

check 0 "Usage: numira*" "" "$binary" --help
check 0 "numira 1.5" "" "$binary" --version
check 2 "" "usage: numira*" "$binary" --colour
check 2 "" "usage: numira*" "$binary" --version extra
check 1 "" "numira: needs a terminal" "$binary"
echo "command line e2e passed"
