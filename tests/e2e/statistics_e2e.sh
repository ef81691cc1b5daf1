#!/usr/bin/env bash
# The statistics in the real program: refused while the database is empty, then, with
# SAMPLE.LOT loaded, opened from the menu with Alt+T; the verdict finds no sign of bias, an
# entry is checked, and Esc goes back to the menu.
source "$(dirname "$0")/tmux_session.sh"
binary="$1"
source_dir="$2"

cp "$source_dir/data/SAMPLE.LOT" "$E2E_DIR/SAMPLE.LOT"

e2e_start "$binary"
e2e_wait_for "Numira v1.5"
e2e_expect "Statistics"
e2e_keys M-t
e2e_wait_for "No Records."
e2e_keys o
e2e_wait_gone "No Records."

e2e_keys M-l
e2e_wait_for "Load File"
e2e_keys -l SAMPLE.LOT
e2e_wait_match "│ SAMPLE.LOT +OK "
e2e_keys M-o
e2e_wait_for " Records =  200 "
e2e_keys M-x
e2e_wait_for "Exit Program"

e2e_keys M-t
e2e_wait_for "Statistics against chance"
e2e_expect "200 draws of 6 numbers from 1 to 49"
e2e_expect "p-value: 0.2971"
e2e_expect "No sign of bias: about one history in 3 looks like this by chance"

e2e_keys M-e
e2e_wait_for "Enter checks them."
# The first entry box has the caret: type at once.
e2e_keys -l "3 11 17 24 38 45"
e2e_keys Enter
e2e_wait_for "Entry 1: 3 11 17 24 38 45"
e2e_expect "Best: 3 numbers, 5 times, last 10-03-1998"
e2e_expect " Draws        92    73    30     5     0     0     0"

e2e_keys Escape
e2e_wait_for "Exit Program"
e2e_expect_not "Statistics against chance"
e2e_keys M-x
e2e_wait_for "NUMIRA-EXIT:0"
echo "statistics e2e passed"
