#!/usr/bin/env bash
# The real program in an 80 x 25 tmux pane: the main menu appears whole, and
# Alt+X ends the program and hands the terminal back.
source "$(dirname "$0")/tmux_session.sh"
binary="$1"

e2e_start "$binary"
e2e_wait_for "Numira v1.5"
for caption in "Load a File from Disk" "Dori-v-Odevir" "View or Edit Database" "Show Graphs" \
  "Save File to Disk" "How to Use the Program" "Print Current File" "Exit Program"; do
  e2e_expect "$caption"
done
e2e_keys M-x
e2e_wait_for "NUMIRA-EXIT:0"
echo "menu e2e passed"
