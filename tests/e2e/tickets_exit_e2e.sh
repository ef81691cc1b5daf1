#!/usr/bin/env bash
# The real program in a tmux pane: Delete All leaves the tickets of DRAWS.LOT in
# DRAWS.TKT, a ticket typed afterwards has no file to go to, and "Exit Program"
# asks about it on its own: Yes goes back to the menu, No ends the program.
source "$(dirname "$0")/tmux_session.sh"
binary="$1"

printf '1,6,49,"E2E"\r\n' >"$E2E_DIR/DRAWS.LOT"
printf '"","01-06-2024",3,14,15,22,35,41,0,0,0,0\r\n' >>"$E2E_DIR/DRAWS.LOT"
printf 'label,first_date,draws,share,n1,n2,n3,n4,n5,n6\nKept,2024-01-06,1,1,1,2,4,5,7,8\n' \
  >"$E2E_DIR/DRAWS.TKT"
cp "$E2E_DIR/DRAWS.TKT" "$E2E_DIR/before.tkt"

e2e_pane "env $E2E_ENV '$binary' DRAWS.LOT; echo NUMIRA-EXIT:\$?; sleep 60"
e2e_wait_for "Records =  1"
e2e_keys M-d
e2e_wait_for "Yes will delete the database file in memory."
e2e_keys y
e2e_wait_for "Records =  0"
e2e_keys M-x
e2e_wait_for "Load a File from Disk"
e2e_keys M-m
e2e_wait_for "Result so far"
e2e_expect "0 tickets."
e2e_keys Tab
e2e_keys -l "1 2 3 4 5 6"
e2e_keys M-a
e2e_wait_for "not saved: save the database to keep them"
e2e_expect "1 ticket."
e2e_keys M-x
e2e_wait_for "Load a File from Disk"

e2e_keys M-x
e2e_wait_for "1 ticket in memory is not saved"
e2e_keys y
e2e_wait_gone "1 ticket in memory is not saved"
e2e_expect "Load a File from Disk"
e2e_keys M-x
e2e_wait_for "1 ticket in memory is not saved"
e2e_keys n
e2e_wait_for "NUMIRA-EXIT:0"
cmp -s "$E2E_DIR/DRAWS.TKT" "$E2E_DIR/before.tkt" ||
  e2e_fail "DRAWS.TKT changed: $(cat "$E2E_DIR/DRAWS.TKT")"
echo "tickets exit e2e passed"
