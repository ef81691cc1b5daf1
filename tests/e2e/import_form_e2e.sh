#!/usr/bin/env bash
# The real program in a tmux pane: a CSV the import cannot settle by itself
# (two columns of dates) opens the Import form on the date column's box with
# the question shown; Esc keeps the database; loaded again and settled on
# screen, OK imports the draws of the column the player chose.
source "$(dirname "$0")/tmux_session.sh"
binary="$1"

cat >"$E2E_DIR/two.csv" <<'CSV'
d1,d2,N1,N2,N3,N4,N5,N6
2024-01-06,2024-04-06,3,14,15,22,35,41
2024-01-13,2024-04-13,1,12,28,30,44,49
2024-01-20,2024-04-20,5,6,14,27,33,40
CSV

# Started with the file: the form opens on the question.
e2e_pane "env $E2E_ENV '$binary' two.csv; echo NUMIRA-EXIT:\$?; sleep 60"
e2e_wait_for "Import TWO.CSV"
e2e_expect "columns 1 'd1' and 2 'd2' both hold dates"
e2e_expect "Not imported yet: say which with --date-column C below"
e2e_expect "none yet"
# OK waits; Esc keeps the database (empty at start-up) and ends in the editor.
e2e_keys M-o
e2e_expect "Import TWO.CSV"
e2e_keys Escape
e2e_wait_for "Records = 0"
e2e_keys M-x
e2e_wait_for "Load a File from Disk"

# Through the Load dialog, settled by typing the column into the focused box.
e2e_keys M-l
e2e_wait_for "Load File"
e2e_keys DC DC DC DC DC
e2e_keys -l "two.csv"
e2e_keys M-o
e2e_wait_for "Import TWO.CSV"
e2e_keys -l "2"
e2e_wait_for "1  04-06-2024   3 14 15 22 35 41"
e2e_keys BSpace
e2e_keys -l "1"
e2e_wait_for "1  01-06-2024   3 14 15 22 35 41"
e2e_expect "ignored"
e2e_keys M-o
e2e_wait_for "Records =  3            two"
e2e_expect "  01-20-2024    5    6   14   27   33   40"
e2e_keys M-x
e2e_wait_for "Load a File from Disk"
# Imported and not saved: leaving asks.
e2e_keys M-x
e2e_wait_for "Do you want to go back and Save File to Disk?."
e2e_keys n
e2e_wait_for "NUMIRA-EXIT:0"
echo "import form e2e passed"
