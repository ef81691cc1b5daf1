# Helpers for driving the real program in a detached tmux pane; sourced by the
# end-to-end tests. Each test gets its own tmux server and working directory.
set -euo pipefail

E2E_SOCKET="numira-e2e-$$-$RANDOM"
E2E_DIR="$(mktemp -d)"
E2E_SESSION="numira"

e2e_tmux() { tmux -L "$E2E_SOCKET" -f /dev/null "$@"; }

e2e_cleanup() {
  e2e_tmux kill-server >/dev/null 2>&1 || true
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# e2e_start BINARY [COLS ROWS]: runs BINARY in a new pane; when it ends the pane
# prints NUMIRA-EXIT:<status> and stays open.
e2e_start() {
  local binary="$1" cols="${2:-80}" rows="${3:-25}"
  e2e_tmux new-session -d -s "$E2E_SESSION" -x "$cols" -y "$rows" -c "$E2E_DIR" \
    "env TERM=screen-256color LANG=C.UTF-8 '$binary'; echo NUMIRA-EXIT:\$?; sleep 60"
  e2e_tmux set-option -t "$E2E_SESSION" remain-on-exit on >/dev/null
}

e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_SESSION"; }

e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }

# e2e_wait_for TEXT [SECONDS]: waits until TEXT is on the screen.
e2e_wait_for() {
  local text="$1" limit="${2:-5}" waited=0
  while ! e2e_screen | grep -qF -- "$text"; do
    sleep 0.1
    waited=$((waited + 1))
    if ((waited > limit * 10)); then
      echo "timed out waiting for: $text" >&2
      e2e_screen >&2
      return 1
    fi
  done
}

e2e_expect() {
  if ! e2e_screen | grep -qF -- "$1"; then
    echo "expected on screen: $1" >&2
    e2e_screen >&2
    return 1
  fi
}
