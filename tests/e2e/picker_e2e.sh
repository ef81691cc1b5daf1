#!/usr/bin/env bash
# The picker in the real program: opened from the menu, three entries of the 6/49 game are
# calculated and shown as three lines of six numbers; then back to the menu and out.
source "$(dirname "$0")/tmux_session.sh"
binary="$1"

# Lines of the results box that hold six numbers, each right-justified in 4 columns.
entry_lines() {
  e2e_screen | grep -E '^│ (  [ 0-9][0-9]){6}  ' | grep -vF '   1   2   3   4   5   6  ' || true
}

e2e_start "$binary"
e2e_wait_for "Numira v1.5"
e2e_keys M-d
e2e_wait_for "Pick Random Numbers from"
e2e_expect "Dori-v-Odevir"
e2e_expect "The complete lottery range"
e2e_expect "   1   2   3   4   5   6"

# InColNum has the focus: Tab to the number of entries, type 3, Enter moves on to Calculate.
e2e_keys Tab Tab 3 Enter
e2e_keys Enter
waited=0
while (($(entry_lines | wc -l) < 3)); do
  sleep 0.1
  waited=$((waited + 1))
  if ((waited > 50)); then
    echo "timed out waiting for three entries" >&2
    e2e_screen >&2
    exit 1
  fi
done
e2e_expect "entry forms played     3"
count=$(entry_lines | wc -l)
if ((count != 3)); then
  echo "expected 3 entry lines, found $count" >&2
  e2e_screen >&2
  exit 1
fi
# Each entry: six different numbers from 1 to 49, ascending.
while read -r -a numbers; do
  previous=0
  for n in "${numbers[@]}"; do
    if ((n <= previous || n > 49)); then
      echo "bad entry: ${numbers[*]}" >&2
      exit 1
    fi
    previous=$n
  done
  if ((${#numbers[@]} != 6)); then
    echo "bad entry: ${numbers[*]}" >&2
    exit 1
  fi
done < <(entry_lines | sed 's/│//g')

e2e_keys M-x
e2e_wait_for "Exit Program"
e2e_keys M-x
e2e_wait_for "NUMIRA-EXIT:0"
echo "picker e2e passed"
