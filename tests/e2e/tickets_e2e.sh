#!/usr/bin/env bash
# The real program in a tmux pane: two tickets are added in My Tickets and kept
# in DRAWS.TKT beside the database; importing a history that holds a win for
# one of them names it in a message at once. Then numira check reports the
# tickets from a script, with its exit codes.
source "$(dirname "$0")/tmux_session.sh"
binary="$1"

printf '2,6,49,"E2E"\r\n' >"$E2E_DIR/DRAWS.LOT"
printf '"","01-06-2024",3,14,15,22,35,41,0,0,0,0\r\n' >>"$E2E_DIR/DRAWS.LOT"
printf '"","01-13-2024",1,12,28,30,44,49,0,0,0,0\r\n' >>"$E2E_DIR/DRAWS.LOT"
cat >"$E2E_DIR/draws.csv" <<'CSV'
Draw,Date,N1,N2,N3,N4,N5,N6
1,01/06/2024,3,14,15,22,35,41
2,01/13/2024,1,12,28,30,44,49
3,01/20/2024,5,6,14,27,33,40
4,01/27/2024,8,10,11,36,38,47
CSV

e2e_pane "env $E2E_ENV '$binary' DRAWS.LOT; echo NUMIRA-EXIT:\$?; sleep 60"
e2e_wait_for "Records =  2"
e2e_keys M-x
e2e_wait_for "Load a File from Disk"
e2e_keys M-m
e2e_wait_for "Result so far"
# The label box has the focus; Tab goes on to the numbers, the date and the draws.
e2e_keys -l "Office"
e2e_keys Tab
e2e_keys -l "8 10 11 36 38 40"
e2e_keys Tab
e2e_keys -l "2024-01-20"
e2e_keys Tab
e2e_keys -l "2"
e2e_keys M-a
e2e_wait_for "Office      8 10 11 36 38 40"
e2e_expect "not drawn yet"
e2e_keys BTab
e2e_keys -l "Second"
e2e_keys Tab
e2e_keys -l "1 2 3 4 5 6"
e2e_keys M-a
e2e_wait_for "Second      1 2 3 4 5 6"
e2e_expect "2 tickets. Lines 4"
grep -q '^Office,2024-01-20,2,1,8,10,11,36,38,40$' "$E2E_DIR/DRAWS.TKT" ||
  e2e_fail "DRAWS.TKT does not hold the ticket: $(cat "$E2E_DIR/DRAWS.TKT")"
e2e_keys M-x
e2e_wait_for "Load a File from Disk"

# The history of four draws: its last one holds five of Office's numbers.
e2e_keys M-l
e2e_wait_for "Load File"
e2e_keys DC DC DC DC DC
e2e_keys -l "draws.csv"
e2e_keys M-o
e2e_wait_for "kept 4 draws of 6 numbers"
e2e_keys M-o
e2e_wait_for "Office, draw of 01-27-2024: 5 numbers"
e2e_keys o
e2e_wait_for "Records =  4"
e2e_keys M-x
e2e_wait_for "Load a File from Disk"
e2e_keys M-m
e2e_wait_for "best 5"
e2e_keys M-x
e2e_wait_for "Load a File from Disk"
e2e_keys M-x
e2e_wait_for "Do you want to go back and Save File to Disk?."
e2e_keys n
e2e_wait_for "NUMIRA-EXIT:0"

# From a script: the saved database of two draws, then the history as a .LOT.
cd "$E2E_DIR"
out="$("$binary" check DRAWS.LOT)" || e2e_fail "check failed: $out"
[[ "$out" == *"2 tickets against 2 draws, 4 draws not drawn yet"* ]] || e2e_fail "check said: $out"
env LANG=C.UTF-8 "$binary" import draws.csv ALL.LOT >/dev/null
cp DRAWS.TKT ALL.TKT
out="$("$binary" check ALL.LOT)" || e2e_fail "check failed: $out"
[[ "$out" == *"2024-01-27 Office (8 10 11 36 38 40): 5 numbers"* ]] || e2e_fail "check said: $out"
status=0
"$binary" check GONE.LOT 2>err.txt || status=$?
[[ $status == 1 && "$(cat err.txt)" == "numira: GONE.LOT: "* ]] || e2e_fail "check of a missing file: $status $(cat err.txt)"
echo "tickets e2e passed"
