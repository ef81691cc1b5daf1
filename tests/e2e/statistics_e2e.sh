#!/usr/bin/env bash
# The statistics in the real program: refused while the database is empty, then, with
# SAMPLE.LOT loaded, opened from the menu with Alt+T; the verdict finds no sign of bias, the
# audit's simulated tests finish while the form is shown, an entry is checked, and Esc goes back
# to the menu. Then numira stats prints the same pages without a terminal.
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
e2e_expect "p-value: 0.5942, both tails"
e2e_expect "No sign of bias: at least one history in 2 looks like this by chance"
e2e_wait_match "some number 34 times or more: [0-9.]+% \\(simulated\\)"

e2e_keys M-a
e2e_wait_for "Holm p"
e2e_wait_for "No sign of bias over 14 tests (Holm, 5% level)"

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

# The whole file's pages on standard output, the audit among them; an era the file lacks fails.
out="$(cd "$E2E_DIR" && "$binary" stats SAMPLE.LOT </dev/null)"
for text in "Statistics against chance" "File: SAMPLE.LOT" "    Fairness of the counts" \
  "    All numbers" "    Patterns" "    Audit" " Verdict: No sign of bias over 14 tests"; do
  [[ $out == *"$text"* ]] || { echo "numira stats: no '$text' in its output" >&2; exit 1; }
done
status=0
"$binary" stats "$E2E_DIR/SAMPLE.LOT" --era 2 >/dev/null 2>"$E2E_DIR/err" </dev/null || status=$?
[[ $status == 1 ]] || { echo "numira stats --era 2: status $status" >&2; exit 1; }
grep -q "the file holds one game era" "$E2E_DIR/err"
echo "statistics e2e passed"
