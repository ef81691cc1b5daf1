#!/usr/bin/env bash
# SIGTERM ends the real program, started from an interactive shell in a tmux
# pane, within a second, and hands the terminal back: the alternate screen is
# left, the shell's prompt and the command line are back on the screen, the
# caret shows and the terminal modes are those from before the start.
source "$(dirname "$0")/tmux_session.sh"
binary="$1"

prompt='e2e$ '
# The shell waits for a command: its prompt alone on the last non-empty line.
prompt_ready() { [[ "$(e2e_screen | grep -v '^$' | tail -n 1)" == "${prompt% }" ]]; }
# The program's screen is up once the menu's caption shows.
started() { e2e_on_screen "Exit Program"; }

# terminate LABEL: sends SIGTERM and checks that the program ends within a
# second and the shell gets the terminal back as it was.
terminate() {
  local label="$1" pid start elapsed
  pid="$(e2e_program_pid numira)"
  [[ "$(e2e_pane_value '#{alternate_on}')" == 1 ]] || e2e_fail "$label: no alternate screen"
  start="$(e2e_now_ms)"
  kill -TERM "$pid"
  e2e_wait_until 1 eval '! e2e_alive "$pid"' || {
    kill -KILL "$pid" 2>/dev/null || true
    e2e_fail "$label: the program still runs a second after SIGTERM"
  }
  elapsed=$(($(e2e_now_ms) - start))
  e2e_wait_until 5 prompt_ready || e2e_fail "$label: the shell's prompt did not come back"
  [[ "$(e2e_pane_value '#{alternate_on}')" == 0 ]] || e2e_fail "$label: still in the alternate screen"
  [[ "$(e2e_pane_value '#{cursor_flag}')" == 1 ]] || e2e_fail "$label: the caret is hidden"
  e2e_expect "$prompt./numira"
  e2e_expect_not "Exit Program"
  e2e_expect_not "│"
  e2e_keys -l 'stty -g >after; echo MODES-$(cmp -s before after && echo kept || echo changed)'
  e2e_keys Enter
  e2e_wait_match '^MODES-(kept|changed)$' 5
  e2e_matches '^MODES-kept$' || e2e_fail "$label: the terminal modes differ from those before the start"
  e2e_keys -l clear
  e2e_keys Enter
  e2e_wait_until 5 e2e_off_screen "MODES-" || e2e_fail "the screen was not cleared"
  echo "$label: ended ${elapsed} ms after SIGTERM"
}

# run_program: starts the program from the shell, the terminal modes saved first.
run_program() {
  e2e_wait_until 5 prompt_ready || e2e_fail "no shell prompt"
  e2e_keys -l "stty -g >before"
  e2e_keys Enter
  e2e_keys -l "./numira"
  e2e_keys Enter
  e2e_wait_until 10 started || e2e_fail "the program did not start"
}

ln -s "$binary" "$E2E_DIR/numira"
e2e_start_shell
# At the menu.
run_program
terminate "menu"

# In the modal file dialog, the caret in its name box.
run_program
e2e_keys M-l
e2e_wait_for "File Name in Memory:"
terminate "file dialog"

# During the picker's animation.
run_program
e2e_keys M-d
e2e_wait_for "Pick Random Numbers from"
e2e_keys M-c
e2e_wait_for "Shuffling"
terminate "animation"
echo "sigterm e2e passed"
