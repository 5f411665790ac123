#!/usr/bin/env bash
# Without Cairo and Pango quill still configures and builds, without PDF support, and says so;
# quill --export pdf then ends with status 2 and those words, and the tests of paper tests fail
# with them instead of passing.
# Arguments: the source tree and a scratch directory for the build.
set -euo pipefail
source_dir=$1 scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
build=$scratch/build

# pkg-config is how the build finds Cairo and Pango: without it, they are not there.
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQB_BENCHMARKS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log"; fail "configuring without Cairo and Pango"; }
grep -q "Cairo and Pango were not found: quill is built without PDF support" "$scratch/configure.log" ||
  fail "no word of the PDF support left out"
cmake --build "$build" -j 4 --target quill paper_tests >"$scratch/build.log" 2>&1 || { tail -20 "$scratch/build.log"; fail "the build"; }
[ ! -e "$build/lib/quill/quill-paper.so" ] || fail "a typesetter was built without Cairo and Pango"

cp "$source_dir/examples/paper/Q1.LIB" "$scratch/"
set +e
(cd "$scratch" && "$build/editor/quill" --export pdf Q1.LIB -o paper.pdf) 2>"$scratch/export.err"
status=$?
set -e
[ "$status" -eq 2 ] || fail "quill --export pdf ended with $status, not 2"
grep -q "^quill: built without PDF support" "$scratch/export.err" || { cat "$scratch/export.err"; fail "no word of why"; }
[ ! -e "$scratch/paper.pdf" ] || fail "a paper was written"

if "$build/tests/paper_tests" >"$scratch/tests.log" 2>&1; then fail "the paper tests passed without PDF support"; fi
grep -q "built without PDF support" "$scratch/tests.log" || { tail -20 "$scratch/tests.log"; fail "the paper tests did not say why they failed"; }
echo "without Cairo and Pango: built, said so; the paper export and its tests fail with the reason"
