#!/usr/bin/env bash
# Recovery files with the real program: SIGTERM in a message box and during
# the picker's animation writes the unsaved draws beside the current file and
# says so on stderr once the terminal is restored; the next start offers them,
# and saving them writes the original file and deletes the recovery file. When
# nothing can be written the line says why, and the program still ends at once.
source "$(dirname "$0")/tmux_session.sh"
binary="$1"
source_dir="$2"

mkdir "$E2E_DIR/home"
run_in() { # run_in FOLDER HOME: the program in FOLDER, its status printed when it ends
  e2e_pane "cd '$1' && env $E2E_ENV HOME='$2' '$binary'; echo NUMIRA-EXIT:\$?; sleep 60"
}

# terminate LABEL: SIGTERM ends the program within a second, with the
# terminal handed back (alternate screen left, caret shown) and the status of
# a process ended by SIGTERM.
terminate() {
  local label="$1" pid start elapsed
  pid="$(e2e_program_pid "$(basename "$binary")")"
  start="$(e2e_now_ms)"
  kill -TERM "$pid"
  e2e_wait_until 1 eval '! e2e_alive "$pid"' || {
    kill -KILL "$pid" 2>/dev/null || true
    e2e_fail "$label: the program still runs a second after SIGTERM"
  }
  elapsed=$(($(e2e_now_ms) - start))
  e2e_wait_for "NUMIRA-EXIT:143" 5
  [[ "$(e2e_pane_value '#{alternate_on}')" == 0 ]] || e2e_fail "$label: still in the alternate screen"
  [[ "$(e2e_pane_value '#{cursor_flag}')" == 1 ]] || e2e_fail "$label: the caret is hidden"
  echo "$label: ended ${elapsed} ms after SIGTERM"
}

# add_draw RECORDS: in the editor, adds the draw 3 15 22 31 40 49 and waits
# until the record count shows RECORDS.
add_draw() {
  e2e_keys Enter
  for n in 3 15 22 31 40 49; do e2e_keys "$n" Enter; done
  e2e_keys M-a
  e2e_wait_match " Records = +$1 "
}

# holds FILE COUNT: FILE is a database of COUNT records whose last is the added draw.
holds() {
  [[ -f "$1" ]] || { ls -la "$(dirname "$1")" >&2; e2e_fail "$1 was not written"; }
  [[ "$(head -n 1 "$1")" == "$2,6,49,\"Sample 6/49 (made-up draws)\""* ]] ||
    e2e_fail "$1 does not start with $2 records: $(head -n 1 "$1")"
  [[ "$(tail -n 1 "$1")" == *',3,15,22,31,40,49,0,0,0,0'$'\r' ]] ||
    e2e_fail "$1 does not end with the added draw: $(tail -n 1 "$1")"
}

# said TEXT: TEXT is on the screen, a line that wrapped joined again.
joined_has() { e2e_tmux capture-pane -p -J -t "$E2E_SESSION" | grep -qF -- "$1"; }
said() { e2e_wait_until 2 joined_has "$1" || e2e_fail "expected on screen: $1"; }

# names FOLDER: the file names in FOLDER on one line.
names() { (cd "$1" && echo *); }

# Load SAMPLE.LOT, add a draw, open the print question, SIGTERM.
cp "$source_dir/data/SAMPLE.LOT" "$E2E_DIR/SAMPLE.LOT"
run_in "$E2E_DIR" "$E2E_DIR/home"
e2e_wait_for "Exit Program"
e2e_keys M-l
e2e_wait_for "Load File"
e2e_keys DC DC DC DC DC
e2e_keys -l "SAMPLE.LOT"
e2e_keys M-o
e2e_wait_match " Records = +200 "
add_draw 201
e2e_keys M-x
e2e_wait_for "Exit Program"
e2e_keys M-p
e2e_wait_for "Continue with Printout."
terminate "message box"
said "numira: unsaved draws written to $E2E_DIR/SAMPLE-RECOVERED.LOT"
holds "$E2E_DIR/SAMPLE-RECOVERED.LOT" 201
[[ "$(names "$E2E_DIR")" == "SAMPLE-RECOVERED.LOT SAMPLE.LOT home" ]] ||
  e2e_fail "unexpected files: $(names "$E2E_DIR")"
[[ ! -e "$E2E_DIR/PRINTER.TXT" ]] || e2e_fail "something was printed"

# Restart: Yes loads the draws; one more, then SIGTERM while the picker animates.
run_in "$E2E_DIR" "$E2E_DIR/home"
e2e_wait_for "Unsaved draws of an earlier run were saved to"
e2e_expect "SAMPLE-RECOVERED.LOT. Load them now?"
e2e_keys y
e2e_wait_match " Records = +201 "
add_draw 202
e2e_keys M-x
e2e_wait_for "Exit Program"
e2e_keys M-d
e2e_wait_for "Pick Random Numbers from"
e2e_keys M-c
e2e_wait_for "Shuffling"
terminate "animation"
said "numira: unsaved draws written to $E2E_DIR/SAMPLE-RECOVERED-2.LOT"
holds "$E2E_DIR/SAMPLE-RECOVERED-2.LOT" 202
# The new file holds everything the loaded one did and takes its place.
[[ "$(names "$E2E_DIR")" == "SAMPLE-RECOVERED-2.LOT SAMPLE.LOT home" ]] ||
  e2e_fail "unexpected files: $(names "$E2E_DIR")"

# Restart: Yes, then save under the original name; the recovery file goes.
run_in "$E2E_DIR" "$E2E_DIR/home"
e2e_wait_for "SAMPLE-RECOVERED-2.LOT. Load them now?"
e2e_keys y
e2e_wait_match " Records = +202 "
e2e_keys M-x
e2e_wait_for "Exit Program"
e2e_keys M-s M-s Enter
e2e_wait_for "File Name in Memory:  SAMPLE.LOT"
e2e_keys DC DC DC DC DC
e2e_keys -l "SAMPLE.LOT"
e2e_keys M-o
e2e_wait_gone "File Name in Memory"
e2e_wait_for "Exit Program"
holds "$E2E_DIR/SAMPLE.LOT" 202
[[ "$(names "$E2E_DIR")" == "SAMPLE.LOT home" ]] || e2e_fail "unexpected files: $(names "$E2E_DIR")"
e2e_keys M-x
e2e_wait_for "NUMIRA-EXIT:0"
run_in "$E2E_DIR" "$E2E_DIR/home"
e2e_wait_for "Exit Program"
e2e_expect_not "Load them now?"
e2e_keys M-x
e2e_wait_for "NUMIRA-EXIT:0"

# nowhere_to_write LABEL FOLDER HOME: a draw typed in FOLDER, then SIGTERM;
# the line says why nothing was written, and nothing was.
nowhere_to_write() {
  local label="$1" folder="$2" home="$3"
  run_in "$folder" "$home"
  e2e_wait_for "Exit Program"
  [[ -n "${4:-}" ]] && eval "$4"
  e2e_keys M-v
  e2e_wait_match " Records = +0 "
  add_draw 1
  terminate "$label"
  said "numira: unsaved draws could not be written: $folder: "
  [[ -z "$(ls -A "$home" 2>/dev/null)" ]] || e2e_fail "$label: files in $home"
}

# The start folder removed while the program runs, and no home folder: needs
# no mount and holds for root as well.
mkdir "$E2E_DIR/gone"
nowhere_to_write "no folder" "$E2E_DIR/gone" "$E2E_DIR/nohome" 'rmdir "$E2E_DIR/gone"'
said "$E2E_DIR/gone: Path not found; $E2E_DIR/nohome: Path not found"

# Read-only folders: root writes into them all the same, so only other users.
if ((EUID != 0)); then
  mkdir "$E2E_DIR/locked" "$E2E_DIR/lockedhome"
  chmod 555 "$E2E_DIR/locked" "$E2E_DIR/lockedhome"
  nowhere_to_write "read-only" "$E2E_DIR/locked" "$E2E_DIR/lockedhome"
  said "$E2E_DIR/locked: Permission denied; $E2E_DIR/lockedhome: Permission denied"
  [[ -z "$(ls -A "$E2E_DIR/locked")" ]] || e2e_fail "files in the read-only folder"
  chmod 755 "$E2E_DIR/locked" "$E2E_DIR/lockedhome"
else
  echo "read-only folders: skipped as root (the removed folder above covers it)"
fi
echo "recovery e2e passed"
