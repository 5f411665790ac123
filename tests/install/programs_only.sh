#!/usr/bin/env bash
# make programs, which ./run builds before quill starts, builds quill, its paper module and binder
# and no test program or benchmark. The build is only planned: ninja says what it would run.
# Arguments: the source tree and a scratch directory for the build.
set -euo pipefail
source_dir=$1 scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

commands=$(make -s -C "$source_dir" -n programs BUILD_DIR="$scratch/build")
configure=$(grep '^cmake -S ' <<<"$commands") || fail "make programs configures no build: $commands"
build=$(grep '^cmake --build ' <<<"$commands") || fail "make programs builds nothing: $commands"
(cd "$source_dir" && eval "$configure") >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log"; fail "configuring"; }
# What the build would write: the output of every command ninja runs for the targets make programs
# names (a dry run stops at the check of the configuration's globs, which a real build passes).
targets=$(sed -n 's/.*--target //p' <<<"$build")
plan=$(cd "$scratch/build" && ninja -t commands $targets | grep -oE ' -o [^ ]+' | sed 's/^ -o //') ||
  fail "planning the build"

grep -qx "editor/quill" <<<"$plan" || fail "quill is not built: $plan"
grep -qx "builder/binder" <<<"$plan" || fail "binder is not built"
if ! grep -q "Cairo and Pango were not found" "$scratch/configure.log"; then
  grep -q "quill-paper.so$" <<<"$plan" || fail "the paper module is not built"
fi
! grep -E "^(tests|bench|fuzz)/" <<<"$plan" || fail "make programs builds a test program or a benchmark"
echo "make programs: quill, the paper module and binder, nothing else"
