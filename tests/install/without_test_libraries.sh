#!/usr/bin/env bash
# Without GoogleTest and Google Benchmark the programs still configure, build and install, with
# a message; make test and make bench then fail with that message instead of passing.
# Arguments: the source tree and a scratch directory for the build.
set -euo pipefail
source_dir=$1 scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
build=$scratch/build

cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log"; fail "configuring without the test libraries"; }
grep -q "GoogleTest was not found: the tests are left out" "$scratch/configure.log" || fail "no word of the tests left out"
grep -q "Google Benchmark was not found: the benchmarks are left out" "$scratch/configure.log" ||
  fail "no word of the benchmarks left out"

if make -s -C "$source_dir" test BUILD_DIR="$build" ASAN_DIR="$scratch/asan" JOBS=4 >"$scratch/test.log" 2>&1; then
  fail "make test passed without tests"
fi
grep -q "GoogleTest was not found: the tests are left out" "$scratch/test.log" || { cat "$scratch/test.log"; fail "make test did not say why it failed"; }
[ ! -e "$scratch/asan" ] || fail "make test went on to the sanitizer build"
[ -x "$build/editor/quill" ] && [ -x "$build/builder/binder" ] || fail "the programs were not built"

if make -s -C "$source_dir" bench BUILD_DIR="$build" JOBS=4 >"$scratch/bench.log" 2>&1; then fail "make bench passed without benchmarks"; fi
grep -q "Google Benchmark was not found" "$scratch/bench.log" || { cat "$scratch/bench.log"; fail "make bench did not say why"; }

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
"$scratch/prefix/bin/quill" --version | grep -q '^quill ' || fail "the installed quill does not run"
[ -f "$scratch/prefix/share/man/man1/binder.1" ] || fail "the manual pages were not installed"
echo "without GoogleTest and Google Benchmark: built, installed, and make test and make bench refuse"
