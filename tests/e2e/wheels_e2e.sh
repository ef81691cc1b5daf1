#!/usr/bin/env bash
# Wheels in the real program: Alt+W opens the form, Generate shows a wheel at once and its
# progress, Esc stops the search with a proved wheel, the next Esc goes back to the menu. Then
# the command line: tickets on stdout, the summary on stderr, exit statuses 0, 1 and 2.
source "$(dirname "$0")/tmux_session.sh"
binary="$1"

e2e_start "$binary"
e2e_wait_for "Numira v1.5"
e2e_expect "Wheels"
e2e_keys M-w
e2e_wait_for "Ticket price"
e2e_keys M-g
e2e_wait_for "tickets; Esc stops"
e2e_expect "     1:  1  2"
e2e_keys Escape
e2e_wait_for "Stopped after"
e2e_expect "proved over all 220 cases"
e2e_expect "Schoenheim bound, 3 if 3: 14"
e2e_keys Escape
e2e_wait_for "Exit Program"
e2e_keys M-x
e2e_wait_for "NUMIRA-EXIT:0"

out="$E2E_DIR/wheel.out"
err="$E2E_DIR/wheel.err"
status=0
"$binary" wheel --pool "1-7" --picks 3 --guarantee 2/2 --steps 5000 >"$out" 2>"$err" || status=$?
[[ $status -eq 0 ]] || { echo "wheel exited $status" >&2; cat "$err" >&2; exit 1; }
[[ $(wc -l <"$out") -eq 7 ]] || { echo "not 7 tickets:" >&2; cat "$out" >&2; exit 1; }
grep -qxE '[0-9]+ [0-9]+ [0-9]+' "$out" || { echo "tickets not 'a b c'" >&2; exit 1; }
grep -q "proved over all 21 cases" "$err" || { echo "no proof on stderr" >&2; exit 1; }
status=0
"$binary" wheel --pool "1-12" --guarantee 5/4 >"$out" 2>"$err" || status=$?
[[ $status -eq 1 && ! -s "$out" ]] || { echo "5/4 exited $status" >&2; exit 1; }
status=0
"$binary" wheel --pool "1-12" >"$out" 2>"$err" || status=$?
[[ $status -eq 2 ]] || { echo "a missing --guarantee exited $status" >&2; exit 1; }
echo "wheels e2e passed"
