#!/usr/bin/env bash
# The real program in a tmux pane: two typed draws taken back with Ctrl+Z and
# one made again with Ctrl+Y; then a load over imported draws that were never
# saved asks first, and No keeps them.
source "$(dirname "$0")/tmux_session.sh"
binary="$1"
source_dir="$2"
# A run ended by a failure writes its recovery file here, not in the real home.
E2E_ENV="$E2E_ENV HOME=$E2E_DIR"

cp "$source_dir/data/SAMPLE.LOT" "$E2E_DIR/SAMPLE.LOT"
cat >"$E2E_DIR/draws.csv" <<'CSV'
Date,N1,N2,N3,N4,N5,N6
01/06/2024,3,14,15,22,35,41
01/13/2024,1,12,28,30,44,49
01/20/2024,5,6,14,27,33,40
CSV
e2e_start "$binary"
e2e_wait_for "View or Edit Database"
e2e_keys M-v
e2e_wait_for "Records = 0"
empty_grid="$(e2e_screen | sed -n '17,23p')"

# Types a draw over the proposed date (the focus in the date box) and adds it.
type_draw() {
  local date="$1"
  shift
  e2e_keys End
  for _ in 1 2 3 4 5 6 7 8 9 10; do e2e_keys BSpace; done
  e2e_keys "$date" Enter
  for n in "$@"; do e2e_keys "$n" Enter; done
  e2e_keys M-a
}
# From the title to the first number, and back to the date.
e2e_keys Enter BTab
type_draw 5/18/2024 3 15 22 31 40 49
e2e_wait_for " 05-18-2024    3   15   22   31   40   49"
type_draw 5/25/2024 1 2 3 4 5 6
e2e_wait_for " 05-25-2024    1    2    3    4    5    6"
e2e_expect " Records =  2 "

e2e_keys C-z
e2e_wait_for "Undone: Add Record 05-25-2024"
e2e_expect " Records =  1 "
e2e_keys C-z
e2e_wait_for "Undone: Add Record 05-18-2024"
e2e_expect " Records = 0 "
e2e_expect_not "05-18-2024    3"
[[ "$(e2e_screen | sed -n '17,23p')" == "$empty_grid" ]] || e2e_fail "the grid is not back as it was"

e2e_keys C-y
e2e_wait_for "Redone: Add Record 05-18-2024"
e2e_expect " Records =  1 "
e2e_expect " 05-18-2024    3   15   22   31   40   49"
e2e_expect_not " 05-25-2024    1    2"

# Back to the menu, and a CSV imported over the draw (its own question first).
e2e_keys M-x
e2e_wait_for "Load a File from Disk"
type_name() {
  e2e_keys DC DC DC DC DC
  e2e_keys -l "$1"
}
e2e_keys M-l
e2e_wait_for "Load File"
type_name "draws.csv"
e2e_keys M-o
e2e_wait_for "Do you want to load DRAWS.CSV anyway?"
e2e_keys y
e2e_wait_for "Import DRAWS.CSV"
e2e_keys M-o
e2e_wait_for "Records =  3"
e2e_keys M-x
e2e_wait_for "Load a File from Disk"

# Loading another file now asks; No keeps the imported draws.
e2e_keys M-l
e2e_wait_for "Load File"
type_name "SAMPLE.LOT"
e2e_keys M-o
e2e_wait_for "DRAWS.LOT in memory has draws that are not saved."
e2e_expect "Do you want to load SAMPLE.LOT anyway?"
e2e_keys n
e2e_wait_for "Records =  3"
e2e_expect "  01-20-2024    5    6   14   27   33   40"
e2e_keys M-x
e2e_wait_for "Load a File from Disk"
e2e_keys M-x
e2e_wait_for "DRAWS.LOT file in memory will be erased."
e2e_keys n
e2e_wait_for "NUMIRA-EXIT:0"
echo "undo e2e passed"
