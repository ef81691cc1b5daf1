#!/usr/bin/env bash
# The real program while its tmux window is resized: below 80 x 24 it shows the
# notice to enlarge the window; enlarged again, the screen comes back whole, in
# the same colours and with the caret where it was, a modal dialog included,
# and the program goes on working.
source "$(dirname "$0")/tmux_session.sh"
binary="$1"

notice=("Numira needs a terminal of" "at least 80 columns x 24 rows." "Please enlarge this window.")

resize() { e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }
pane_size() { e2e_pane_value '#{pane_width}x#{pane_height}'; }
pane_is() { [[ "$(pane_size)" == "$1" ]]; }
screen_is() { [[ "$(e2e_screen_colours)" == "$1" ]]; }
# The caret's place when it shows; a hidden one has none.
caret() { e2e_pane_value '#{?cursor_flag,#{cursor_x}#,#{cursor_y},hidden}'; }
caret_is() { [[ "$(caret)" == "$1" ]]; }

# shows_notice COLS ROWS: the window of that size shows the notice and nothing else.
shows_notice() {
  resize "$1" "$2"
  e2e_wait_until 5 pane_is "$1x$2" || e2e_fail "the pane did not become $1x$2"
  local line
  for line in "${notice[@]}"; do
    (($1 >= ${#line})) || line="${line:0:$1}"
    line="${line% }"
    e2e_wait_for "$line"
  done
  e2e_expect_not "Numira v1.5"
  e2e_expect_not "│"
}

# comes_back SCREEN CARET: enlarged to 80 x 25, the screen and the caret are as before.
comes_back() {
  resize 80 25
  e2e_wait_until 5 screen_is "$1" || {
    diff <(echo "$1") <(e2e_screen_colours) | cat -v >&2 || true
    e2e_fail "the screen did not come back whole at 80x25"
  }
  e2e_wait_until 5 caret_is "$2" || e2e_fail "the caret is at $(caret), not at $2"
}

e2e_start "$binary"
e2e_wait_for "Exit Program"
menu="$(e2e_screen_colours)"
menu_caret="$(caret)"

shows_notice 79 25
comes_back "$menu" "$menu_caret"
shows_notice 80 23
comes_back "$menu" "$menu_caret"
shows_notice 40 10
shows_notice 12 3
comes_back "$menu" "$menu_caret"

# 80 x 24 is enough: the screen without its bottom row.
resize 80 24
e2e_wait_until 5 pane_is 80x24 || e2e_fail "the pane did not become 80x24"
e2e_wait_for "Numira v1.5"
for caption in "Load a File from Disk" "Dori-v-Odevir" "View or Edit Database" "Show Graphs" \
  "Save File to Disk" "How to Use the Program" "Print Current File" "Exit Program"; do
  e2e_expect "$caption"
done
e2e_expect_not "${notice[0]}"
comes_back "$menu" "$menu_caret"

# Several resizes in quick succession end in the last one.
resize 79 25
resize 60 20
resize 100 30
resize 70 25
comes_back "$menu" "$menu_caret"

# A modal dialog with the caret in its name box comes back as it was, and works.
e2e_keys M-l
e2e_wait_for "File Name in Memory:"
dialog="$(e2e_screen_colours)"
dialog_caret="$(caret)"
[[ "$dialog_caret" != hidden ]] || e2e_fail "no caret in the file dialog"
shows_notice 50 20
comes_back "$dialog" "$dialog_caret"
e2e_keys M-c
e2e_wait_gone "File Name in Memory:"
# A cancelled load ends in the editor, as every load does.
e2e_wait_for "Add Record"
e2e_keys M-x
e2e_wait_for "Exit Program"
e2e_keys M-x
e2e_wait_for "NUMIRA-EXIT:0"
echo "resize e2e passed"
