#!/usr/bin/env bash
# A typical run in the real program, as a new user makes it with the keyboard:
# load SAMPLE.LOT through the file dialog, add a draw in the editor, pick an
# entry from the top third of the database, save under a new name and leave.
# A second run loads the new file, finds the added draw, and leaves through the
# question about an unsaved draw, answered Yes and then No.
source "$(dirname "$0")/tmux_session.sh"
binary="$1"
source_dir="$2"

cp "$source_dir/data/SAMPLE.LOT" "$E2E_DIR/SAMPLE.LOT"
draw=(5 11 17 23 38 44)
draw_row=" 11-07-1998    5   11   17   23   38   44"

# Presses Alt+S until the menu's focus marks "$1" (two buttons share S).
focus_menu_button() {
  local tries
  for tries in 1 2 3; do
    e2e_keys M-s
    if e2e_wait_until 2 e2e_matches "► +$1 +◄"; then return; fi
  done
  e2e_fail "the focus did not reach $1"
}

# Lines of the picker's results box holding six numbers, without its column header.
entry_lines() {
  e2e_screen | grep -E '^│ (  [ 0-9][0-9]){6}  ' | grep -vF '   1   2   3   4   5   6  ' || true
}
has_entry() { [[ -n "$(entry_lines)" ]]; }

# The 17th highest count of a number in SAMPLE.LOT with the added draw: the
# least count a number of the top third (positions 33 to 49 of 49) can have.
top_third_floor() {
  {
    tail -n +2 "$E2E_DIR/SAMPLE.LOT" | cut -d, -f3-8 | tr ',' '\n'
    printf '%s\n' "${draw[@]}"
  } | sort -n | uniq -c | awk '{print $1}' | sort -rn | sed -n 17p
}
count_of() {
  { tail -n +2 "$E2E_DIR/SAMPLE.LOT" | cut -d, -f3-8 | tr ',' '\n'; printf '%s\n' "${draw[@]}"; } |
    grep -cx -- "$1" || true
}

e2e_start "$binary"
e2e_wait_for "Numira v1.5"

# Load: the name box has the focus with "*.LOT" selected; typing replaces it.
e2e_keys M-l
e2e_wait_for "Load File"
e2e_expect "SAMPLE.LOT"
e2e_keys -l SAMPLE.LOT
e2e_wait_match "│ SAMPLE.LOT +OK "
e2e_keys M-o
e2e_wait_for " Records =  200 "
e2e_expect "Sample 6/49 (made-up draws)"
e2e_expect " 10-31-1998    4    9   22   23   27   37"

# The editor proposes the next draw's date, a week after the last one; Enter
# leaves the title for the first number box, each number's Enter goes on.
e2e_expect "│  11-07-1998 "
e2e_keys Enter
for n in "${draw[@]}"; do e2e_keys "$n" Enter; done
e2e_wait_for "►Add Record◄"
e2e_keys M-a
e2e_wait_for " Records =  201 "
e2e_expect "│ $draw_row  ▲"
e2e_expect "│  11-14-1998 "

# The picker: Shift+Tab from its first box reaches the option buttons from the
# last; the third one back is "Top third of database", Space selects it.
e2e_keys M-x
e2e_wait_for "Exit Program"
e2e_keys M-d
e2e_wait_for "Pick Random Numbers from"
e2e_keys BTab BTab BTab Space
e2e_wait_for "(•) Top third of database"
e2e_expect "( ) The complete lottery range"
e2e_keys M-c
e2e_wait_until 10 has_entry || e2e_fail "no entry appeared after Calculate"
e2e_wait_gone "Picking"
read -r -a entry < <(entry_lines | sed 's/│//g')
((${#entry[@]} == 6)) || e2e_fail "bad entry: ${entry[*]}"
floor="$(top_third_floor)"
previous=0
for n in "${entry[@]}"; do
  ((n > previous && n <= 49)) || e2e_fail "entry not ascending within 1 to 49: ${entry[*]}"
  (($(count_of "$n") >= floor)) ||
    e2e_fail "$n (drawn $(count_of "$n") times) is not in the top third (at least $floor): ${entry[*]}"
  previous=$n
done
e2e_keys M-x
e2e_wait_for "Exit Program"

# Save under a new name: the dialog's name box again offers "*.LOT" selected.
focus_menu_button "Save File to Disk"
e2e_keys Enter
e2e_wait_for "File Name in Memory:  SAMPLE.LOT"
e2e_expect "Save File"
e2e_screen_colours | grep -qE $'\e\\[[0-9;]*m\\*\\.LOT\e\\[' ||
  e2e_fail "the name box does not show *.LOT selected"
e2e_keys -l NEW.LOT
e2e_wait_match "│ NEW.LOT +OK "
e2e_expect_not "*.LOT"
e2e_keys M-o
e2e_wait_gone "File Name in Memory"
e2e_wait_for "Load a File from Disk"
e2e_expect_not "Saving Error"
[[ -f "$E2E_DIR/NEW.LOT" ]] || e2e_fail "NEW.LOT was not written"
[[ "$(head -n 1 "$E2E_DIR/NEW.LOT" | tr -d '\r')" == '201,6,49,"Sample 6/49 (made-up draws)"' ]] ||
  e2e_fail "NEW.LOT header: $(head -n 1 "$E2E_DIR/NEW.LOT")"
[[ "$(tail -n 1 "$E2E_DIR/NEW.LOT" | tr -d '\r')" == '"","11-07-1998",5,11,17,23,38,44,0,0,0,0' ]] ||
  e2e_fail "NEW.LOT last record: $(tail -n 1 "$E2E_DIR/NEW.LOT")"

# The save cleared the unsaved-draw mark: Exit ends the program without a question.
e2e_keys M-x
e2e_wait_for "NUMIRA-EXIT:0"
cp "$E2E_DIR/NEW.LOT" "$E2E_DIR/saved.copy"

# Second run: the new file loads with the added draw.
e2e_start "$binary"
e2e_wait_for "Numira v1.5"
e2e_keys M-l
e2e_wait_for "Load File"
e2e_expect "NEW.LOT"
e2e_keys -l NEW.LOT
e2e_keys M-o
e2e_wait_for " Records =  201 "
e2e_expect "│ $draw_row  ▲"
e2e_expect "│  11-14-1998 "

# A new draw, unsaved: Exit asks; Yes goes back to the menu, No ends the program.
e2e_keys Enter
for n in 1 2 3 4 5 6; do e2e_keys "$n" Enter; done
e2e_keys M-a
e2e_wait_for " Records =  202 "
e2e_keys M-x
e2e_wait_for "Exit Program"
e2e_keys M-x
e2e_wait_for "Do you want to go back and Save File to Disk?."
e2e_keys y
e2e_wait_gone "Do you want to go back"
e2e_expect "Exit Program"
e2e_keys M-x
e2e_wait_for "Do you want to go back and Save File to Disk?."
e2e_keys n
e2e_wait_for "NUMIRA-EXIT:0"
cmp "$E2E_DIR/saved.copy" "$E2E_DIR/NEW.LOT" || e2e_fail "NEW.LOT changed without a save"
echo "typical run e2e passed"
