#!/usr/bin/env bash
# scripts/install-deps in each situation it meets, with stand-ins for apt, dpkg, sudo and id that
# record what they were asked: as root it runs apt-get itself, as a user through sudo, without
# sudo or without apt it says what to do; with everything there it does nothing.
# Arguments: the source tree and a scratch directory.
set -euo pipefail
source_dir=$1 scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A PATH of the tools the script may use and the stand-ins a case gives it, nothing else.
# Arguments: the case's directory, then the stand-ins it has (uid=N, installed, apt, sudo, node).
machine() {
  local bin=$1/bin
  shift
  mkdir -p "$bin"
  for tool in bash env grep cat; do ln -s "$(command -v $tool)" "$bin/$tool"; done
  for given in "$@"; do
    case $given in
      uid=*) printf '#!/bin/sh\necho %s\n' "${given#uid=}" >"$bin/id" ;;
      installed) printf '#!/bin/sh\necho "install ok installed"\n' >"$bin/dpkg-query" ;;
      missing) printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query" ;;
      apt) printf '#!/bin/sh\necho "apt-get $*" >>"$LOG"\n' >"$bin/apt-get" ;;
      sudo) printf '#!/bin/sh\necho "sudo $*" >>"$LOG"\nexec "$@"\n' >"$bin/sudo" ;;
      node) printf '#!/bin/sh\n' >"$bin/node" && printf '#!/bin/sh\n' >"$bin/npm" ;;
    esac
  done
  # The stand-ins only: the links lead to the system's own tools, which only root may change.
  find "$bin" -type f -exec chmod +x {} +
}

# Runs the script on a machine, with the arguments in $ARGS; its exit status, output and the log
# of what it asked.
run_case() {
  local dir=$scratch/$1
  shift
  machine "$dir" "$@"
  : >"$dir/log"
  set +e
  # shellcheck disable=SC2086
  LOG=$dir/log PATH=$dir/bin bash "$source_dir/scripts/install-deps" ${ARGS:-} >"$dir/out" 2>&1
  echo $? >"$dir/status"
  set -e
}
expect() {  # case, status, text in the output (or -), text in the log (or -), text not in the log (or -)
  local dir=$scratch/$1
  [ "$(cat "$dir/status")" = "$2" ] || fail "$1: exit status $(cat "$dir/status"), not $2: $(cat "$dir/out")"
  [ "$3" = - ] || grep -qF -- "$3" "$dir/out" || fail "$1: the output lacks '$3': $(cat "$dir/out")"
  [ "$4" = - ] || grep -qF -- "$4" "$dir/log" || fail "$1: nothing asked '$4': $(cat "$dir/log")"
  [ "$5" = - ] || ! grep -qF -- "$5" "$dir/log" || fail "$1: '$5' was asked: $(cat "$dir/log")"
}

run_case not_debian uid=0
expect not_debian 1 "this machine has no apt" - -
grep -q "Free Pascal" "$scratch/not_debian/out" || fail "not_debian: the message does not name what to install"
! grep -q "GoogleTest" "$scratch/not_debian/out" || fail "not_debian: ./run is told to install the tests' tools"
ARGS=--tests run_case not_debian_tests uid=0
expect not_debian_tests 1 "GoogleTest" - -

# For ./run, what building and running need; for ./test, the tests' tools besides.
run_case root uid=0 missing apt
expect root 0 "installing: make cmake ninja-build g++" "apt-get install -y -qq --no-install-recommends make cmake" "sudo"
grep -qF "fp-compiler fp-units-rtl" "$scratch/root/log" || fail "root: Free Pascal is not installed"
grep -qF "libcairo2-dev libpango1.0-dev fonts-dejavu-core" "$scratch/root/log" || fail "root: no paper module"
for tool in libgtest-dev tmux lintian mandoc nodejs ncurses-term; do
  ! grep -qw "$tool" "$scratch/root/log" || fail "root: $tool is installed for ./run"
done
grep -qxF "apt-get update -qq" "$scratch/root/log" || fail "root: no apt-get update"
ARGS=--tests run_case root_tests uid=0 missing apt
expect root_tests 0 "installing: make cmake ninja-build g++" - "sudo"
for tool in fp-compiler libgtest-dev tmux lintian mandoc; do
  grep -qw "$tool" "$scratch/root_tests/log" || fail "root_tests: $tool is not installed"
done
ARGS=--bogus run_case bogus uid=0 missing apt
expect bogus 2 "usage: scripts/install-deps [--tests]" - "apt-get"

run_case user_with_sudo uid=1000 missing apt sudo
expect user_with_sudo 0 "installing:" "sudo env DEBIAN_FRONTEND=noninteractive apt-get install" -
grep -qxF "sudo apt-get update -qq" "$scratch/user_with_sudo/log" || fail "user_with_sudo: no sudo apt-get update"

run_case user_without_sudo uid=1000 missing apt
expect user_without_sudo 1 "Run this script as root" - "apt-get"

ARGS=--tests run_case all_there uid=1000 installed apt sudo node
expect all_there 0 - - "apt-get"
[ ! -s "$scratch/all_there/out" ] || fail "all_there: it said something: $(cat "$scratch/all_there/out")"

ARGS=--tests run_case node_from_elsewhere uid=0 installed apt
expect node_from_elsewhere 0 "installing: nodejs npm" "apt-get install" -
run_case node_for_run uid=0 installed apt
expect node_for_run 0 - - "apt-get"
echo "install-deps: for ./run and for ./test; root, a user with sudo, a user without, no apt, nothing missing"
