#!/usr/bin/env bash
# The real program in a tmux pane: loads a .LOT file through the file dialog
# with keys (its name in lower case on disk), saves it under a new name, and
# checks that the saved file holds the same bytes.
source "$(dirname "$0")/tmux_session.sh"
binary="$1"
source_dir="$2"

cp "$source_dir/data/SAMPLE.LOT" "$E2E_DIR/sample.lot"
e2e_start "$binary"
e2e_wait_for "Numira v1.5"

# Clears the name box (it opens holding *.LOT, selected) and types a name.
type_name() {
  e2e_keys DC DC DC DC DC
  e2e_keys -l "$1"
}

e2e_keys M-l
e2e_wait_for "Load File"
e2e_expect "sample.lot"
type_name "sample.lot"
e2e_keys M-o
e2e_wait_gone "File Name in Memory"
if e2e_screen | grep -qF "Loading Error"; then
  echo "the load failed" >&2
  e2e_screen >&2
  exit 1
fi
# The load ends in the database editor; leave it.
e2e_wait_for "Add Record"
e2e_keys M-x
e2e_wait_for "Load a File from Disk"

# "&Show Graphs" and "&Save File to Disk" share S: the second Alt+S reaches Save.
e2e_keys M-s M-s Enter
e2e_wait_for "File Name in Memory:  SAMPLE.LOT"
e2e_expect "Save File"
type_name "copy.lot"
e2e_keys M-o
e2e_wait_gone "File Name in Memory"
e2e_wait_for "Load a File from Disk"
if e2e_screen | grep -qF "Saving Error"; then
  echo "the save failed" >&2
  e2e_screen >&2
  exit 1
fi
[[ -f "$E2E_DIR/COPY.LOT" ]] || { echo "COPY.LOT was not written" >&2; ls -la "$E2E_DIR" >&2; exit 1; }
cmp "$E2E_DIR/sample.lot" "$E2E_DIR/COPY.LOT"

e2e_keys M-x
e2e_wait_for "NUMIRA-EXIT:0"
echo "files e2e passed"
