#!/usr/bin/env bash
# Killing the tmux session hangs up the real program's terminal: the program
# ends within a second, whether it waits at the menu, in a modal message box or
# plays the picker's animation, and it neither spins nor leaves a process behind.
source "$(dirname "$0")/tmux_session.sh"
binary="$1"
source_dir="$2"

# Clock ticks a process may use while idle or while ending; one spinning uses
# about 100 a second.
idle_ticks=5

# hang_up LABEL: kills the session and checks that the program and the pane's
# shell end within a second without burning CPU.
hang_up() {
  local label="$1" pid shell before after start elapsed
  pid="$(e2e_program_pid "$(basename "$binary")")"
  shell="$(e2e_pane_value '#{pane_pid}')"
  before="$(e2e_cpu_ticks "$pid")"
  start="$(e2e_now_ms)"
  e2e_tmux kill-session -t "$E2E_SESSION"
  while e2e_alive "$pid"; do
    after="$(e2e_cpu_ticks "$pid" 2>/dev/null)" || break
    elapsed=$(($(e2e_now_ms) - start))
    if ((elapsed > 1000)); then
      echo "$label: the program still runs ${elapsed} ms after the hang-up" \
        "and used $((after - before)) clock ticks" >&2
      ps -o pid,stat,time,cmd -p "$pid" >&2 || true
      kill -KILL "$pid" 2>/dev/null || true
      exit 1
    fi
    sleep 0.02
  done
  elapsed=$(($(e2e_now_ms) - start))
  if [[ -n "${after:-}" ]] && ((after - before > idle_ticks)); then
    echo "$label: the program used $((after - before)) clock ticks while ending" >&2
    exit 1
  fi
  e2e_wait_until 1 eval '! e2e_alive "$shell"' || {
    echo "$label: the pane's shell $shell is still running" >&2
    exit 1
  }
  echo "$label: ended ${elapsed} ms after the hang-up"
}

# idle_check: the program waiting for a key uses no CPU.
idle_check() {
  local pid before
  pid="$(e2e_program_pid "$(basename "$binary")")"
  before="$(e2e_cpu_ticks "$pid")"
  sleep 0.5
  (($(e2e_cpu_ticks "$pid") - before <= idle_ticks)) ||
    e2e_fail "the program used $(($(e2e_cpu_ticks "$pid") - before)) clock ticks in 0.5 s of waiting"
}

# At the menu.
e2e_start "$binary"
e2e_wait_for "Exit Program"
idle_check
hang_up "menu"

# In the exit question's message box, a draw unsaved: it goes to a recovery
# file in the start folder (no file was loaded).
cp "$source_dir/data/SAMPLE.LOT" "$E2E_DIR/SAMPLE.LOT"
e2e_start "$binary"
e2e_wait_for "Exit Program"
e2e_keys M-v
e2e_wait_for "Records = 0"
e2e_keys Enter
for n in 3 15 22 31 40 49; do e2e_keys "$n" Enter; done
e2e_keys M-a
e2e_wait_for " Records =  1 "
e2e_keys M-x
e2e_wait_for "Exit Program"
e2e_keys M-x
e2e_wait_for "Do you want to go back and Save File to Disk?."
idle_check
hang_up "message box"
[[ "$(ls "$E2E_DIR")" == $'NUMIRA-RECOVERED.LOT\nSAMPLE.LOT' ]] || {
  echo "unexpected files after the hang-up: $(ls "$E2E_DIR")" >&2
  exit 1
}
[[ "$(tail -n 1 "$E2E_DIR/NUMIRA-RECOVERED.LOT")" == *',3,15,22,31,40,49,0,0,0,0'$'\r' ]] || {
  echo "the recovery file does not hold the draw:" >&2
  cat "$E2E_DIR/NUMIRA-RECOVERED.LOT" >&2
  exit 1
}
rm "$E2E_DIR/NUMIRA-RECOVERED.LOT"

# During the picker's animation.
e2e_start "$binary"
e2e_wait_for "Exit Program"
e2e_keys M-d
e2e_wait_for "Pick Random Numbers from"
e2e_keys M-c
e2e_wait_for "Shuffling"
hang_up "animation"
echo "hangup e2e passed"
