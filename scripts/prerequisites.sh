# shellcheck shell=bash
# Sourced by scripts/run, scripts/test, scripts/package and .ci/run: the Debian
# packages that building and testing Numira need, in one list, and the helpers
# that install those missing and choose the number of parallel jobs.

NUMIRA_PACKAGES=(
  g++ cmake make
  libncurses-dev # the terminal driver
  libgtest-dev   # the tests
  libboost-dev   # the statistics (Boost.Math)
  libcli11-dev   # the command line
  tmux procps    # the end-to-end tests: tmux panes, pgrep
  python3        # bench/terminal.py and the fuzz corpus tools
  groff-base     # the man page test
)

# numira_require [PACKAGE...]: makes sure the packages above and those named are
# installed. As root it installs the missing ones with apt-get; otherwise it
# prints the one command that would, and stops the calling script.
numira_require() {
  local wanted=("${NUMIRA_PACKAGES[@]}" "$@") missing=() p
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "numira: not a Debian system; these packages (or their like) are needed: ${wanted[*]}" >&2
    return 0
  fi
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  if ((EUID != 0)); then
    echo "numira: some packages are missing; install them with:" >&2
    echo "sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "numira: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
}

# numira_jobs: the parallel jobs for builds and tests: NUMIRA_JOBS when set,
# otherwise the processors, at most 8.
numira_jobs() {
  if [[ -n "${NUMIRA_JOBS:-}" ]]; then
    echo "$NUMIRA_JOBS"
    return
  fi
  local jobs
  jobs="$(nproc 2>/dev/null || echo 2)"
  ((jobs <= 8)) || jobs=8
  echo "$jobs"
}
