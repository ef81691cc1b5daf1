#!/usr/bin/env bash
# The real program in an 80 x 25 tmux pane, started in an empty folder so that
# the viewer reads the how-to document from the program's data directory:
# the menu opens the viewer, the last contents entry puts the "USING GRAPHS"
# heading on the first line of the view, and the viewer and the program are left.
source "$(dirname "$0")/tmux_session.sh"
binary="$1"
source_dir="$2"

heading="$(grep -m1 '^USING GRAPHS' "$source_dir/data/LOTTOUSE.WWO" | tr -d '\r')"
[[ -n "$heading" ]] || { echo "no USING GRAPHS heading in the document" >&2; exit 1; }

# The view's first line is screen row 1, inside the form's border.
first_view_line() { e2e_screen | sed -n 2p; }

e2e_start "$binary"
e2e_wait_for "Numira v1.5"
e2e_keys M-u
e2e_wait_for "Table Of Contents"
e2e_expect "Using Dori-v-Odevir"
e2e_keys End Enter
for _ in $(seq 50); do
  first_view_line | grep -qF -- "$heading" && break
  sleep 0.1
done
if ! first_view_line | grep -qF -- "│$heading"; then
  echo "expected the heading on the first line of the view: $heading" >&2
  e2e_screen >&2
  exit 1
fi
e2e_keys M-c
e2e_wait_for "Table Of Contents"
e2e_keys M-x
e2e_wait_for "Numira v1.5"
e2e_expect "How to Use the Program"
e2e_keys M-x
e2e_wait_for "NUMIRA-EXIT:0"
echo "viewer e2e passed"
