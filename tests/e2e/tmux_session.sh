# Helpers for driving the real program in a detached tmux pane; sourced by the
# end-to-end tests. Each test gets its own tmux server and working directory.
set -euo pipefail

E2E_SOCKET="numira-e2e-$$-$RANDOM"
E2E_DIR="$(mktemp -d)"
# The tmux server's socket folder is the test's own, removed with it.
E2E_TMUX_DIR="$(mktemp -d)"
export TMUX_TMPDIR="$E2E_TMUX_DIR"
E2E_SESSION="numira"
E2E_ENV="TERM=screen-256color LANG=C.UTF-8"

e2e_tmux() { tmux -L "$E2E_SOCKET" -f /dev/null "$@"; }

e2e_cleanup() {
  e2e_tmux kill-server >/dev/null 2>&1 || true
  rm -rf "$E2E_DIR" "$E2E_TMUX_DIR"
}
trap e2e_cleanup EXIT

# e2e_pane COMMAND [COLS ROWS]: runs COMMAND in the test's pane, a new one of
# COLS x ROWS or, when the session is already there, the same pane restarted.
e2e_pane() {
  local command="$1" cols="${2:-80}" rows="${3:-25}"
  if e2e_tmux has-session -t "$E2E_SESSION" 2>/dev/null; then
    e2e_tmux respawn-pane -k -t "$E2E_SESSION" -c "$E2E_DIR" "$command"
  else
    e2e_tmux new-session -d -s "$E2E_SESSION" -x "$cols" -y "$rows" -c "$E2E_DIR" "$command"
    e2e_tmux set-option -t "$E2E_SESSION" remain-on-exit on >/dev/null
  fi
}

# e2e_start BINARY [COLS ROWS]: runs BINARY in the pane; when it ends the pane
# prints NUMIRA-EXIT:<status> and stays open.
e2e_start() {
  e2e_pane "env $E2E_ENV '$1'; echo NUMIRA-EXIT:\$?; sleep 60" "${2:-80}" "${3:-25}"
}

# e2e_start_shell [COLS ROWS]: an interactive bash without start-up files or a
# history file in the pane, its prompt "e2e$ ". It replaces the user's shell that
# tmux runs the command with (dash, for one, does not), so programs started in it
# are children of the pane's process.
e2e_start_shell() {
  e2e_pane "exec env $E2E_ENV HISTFILE= PS1='e2e\$ ' bash --norc --noprofile -i" "${1:-80}" "${2:-25}"
}

e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_SESSION"; }

# The screen with its colours as escape sequences.
e2e_screen_colours() { e2e_tmux capture-pane -p -e -t "$E2E_SESSION"; }

e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }

# e2e_pane_value FORMAT: a tmux format of the pane, such as '#{alternate_on}'.
e2e_pane_value() { e2e_tmux display-message -p -t "$E2E_SESSION" "$1"; }

e2e_fail() {
  echo "$1" >&2
  e2e_screen >&2 || true
  exit 1
}

# e2e_wait_until SECONDS COMMAND...: runs COMMAND until it succeeds; fails after
# SECONDS, or at once when COMMAND returns 2.
e2e_wait_until() {
  local limit="$1" waited=0
  shift
  until "$@"; do
    (($? != 2)) || return 1
    sleep 0.05
    waited=$((waited + 1))
    ((waited <= limit * 20)) || return 1
  done
}

e2e_on_screen() { e2e_screen | grep -qF -- "$1"; }
e2e_off_screen() { ! e2e_on_screen "$1"; }
e2e_matches() { e2e_screen | grep -qE -- "$1"; }

# e2e_appeared TEXT: 0 when TEXT is on the screen, 2 when the program has ended
# without showing it, 1 otherwise.
e2e_appeared() {
  local screen
  screen="$(e2e_screen)"
  grep -qF -- "$1" <<<"$screen" && return 0
  grep -qF "NUMIRA-EXIT:" <<<"$screen" && return 2
  return 1
}

# e2e_wait_for TEXT [SECONDS]: waits until TEXT is on the screen.
e2e_wait_for() {
  e2e_wait_until "${2:-10}" e2e_appeared "$1" || e2e_fail "timed out waiting for: $1"
}

# e2e_wait_match REGEX [SECONDS]: waits until a line of the screen matches REGEX
# (extended).
e2e_wait_match() {
  e2e_wait_until "${2:-10}" e2e_matches "$1" || e2e_fail "timed out waiting for a match of: $1"
}

# e2e_wait_gone TEXT [SECONDS]: waits until TEXT has left the screen.
e2e_wait_gone() {
  e2e_wait_until "${2:-10}" e2e_off_screen "$1" || e2e_fail "still on screen: $1"
}

# e2e_expect TEXT, e2e_expect_not TEXT: TEXT is (is not) on the screen. Both
# allow two seconds, as tmux may show a frame that is still arriving.
e2e_expect() {
  e2e_wait_until 2 e2e_appeared "$1" || e2e_fail "expected on screen: $1"
}

e2e_expect_not() {
  e2e_wait_until 2 e2e_off_screen "$1" || e2e_fail "not expected on screen: $1"
}

# e2e_program_pid NAME: the pid of the process NAME started by the pane's own
# process, once it runs.
e2e_program_pid() {
  local name="$1" pane pid=""
  pane="$(e2e_pane_value '#{pane_pid}')"
  e2e_wait_until 10 eval 'pid="$(pgrep -x -P "$pane" "$name")"' || e2e_fail "$name is not running"
  echo "$pid"
}

# e2e_alive PID: the process exists and has not ended (a zombie has ended).
e2e_alive() {
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
  stat="${stat##*) }"
  [[ "${stat%% *}" != Z ]]
}

# e2e_cpu_ticks PID: the user and system time the process has used, in clock ticks.
e2e_cpu_ticks() {
  local stat fields
  stat="$(cat "/proc/$1/stat")"
  read -r -a fields <<<"${stat##*) }"
  echo $((fields[11] + fields[12]))
}

# e2e_now_ms: a clock in milliseconds.
e2e_now_ms() {
  local now="${EPOCHREALTIME/[.,]/}"
  echo $((now / 1000))
}
