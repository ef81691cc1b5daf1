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
    # A minimal system has no sudo: then the command is the one to type in a root shell.
    echo "numira: some packages are missing; installing them needs root, once:" >&2
    if command -v sudo >/dev/null 2>&1; then
      echo "sudo apt-get install --no-install-recommends ${missing[*]}" >&2
    else
      echo "as root (su -): apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    fi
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

# numira_ctest BUILD_DIR [CTEST_ARGS...]: runs the tests of BUILD_DIR with a fresh home and
# temporary folder, both removed afterwards, and fails when a test left anything in them
# (or, under CI, wrote into the real home).
numira_ctest() {
  local build="$1" scratch status=0 left
  shift
  scratch="$(mktemp -d "${TMPDIR:-/tmp}/numira-test-XXXXXX")"
  mkdir "$scratch/home" "$scratch/tmp"
  touch "$scratch/started"
  HOME="$scratch/home" TMPDIR="$scratch/tmp" TEST_TMPDIR="$scratch/tmp" \
    ctest --test-dir "$build" --output-on-failure -j"$(numira_jobs)" "$@" || status=$?
  left="$(cd "$scratch" && find home tmp -mindepth 1 -maxdepth 3 | sort)"
  if [[ -n "$left" ]]; then
    echo "numira: the tests left files behind in their home or temporary folder:" >&2
    echo "$left" | head -20 >&2
    ((status)) || status=1
  fi
  if [[ "${CI:-}" == true && -n "${HOME:-}" && -d "$HOME" ]]; then
    left="$(find "$HOME" -xdev -newer "$scratch/started" -not -type d 2>/dev/null | head -20)"
    if [[ -n "$left" ]]; then
      echo "numira: the tests wrote into the real home folder $HOME:" >&2
      echo "$left" >&2
      ((status)) || status=1
    fi
  fi
  rm -rf "$scratch"
  return "$status"
}
