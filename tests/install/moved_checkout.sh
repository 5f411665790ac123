#!/usr/bin/env bash
# A checkout copied or moved elsewhere builds with make build: its build tree, configured where
# the checkout stood before, is configured again in the new place, and keeps its install manifest.
# Run on a copy of the tree's Makefile with a project that builds nothing.
# Arguments: the source tree and a scratch directory.
set -euo pipefail
source_dir=$1 scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch/first"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp "$source_dir/Makefile" "$scratch/first/"
printf 'cmake_minimum_required(VERSION 3.25)\nproject(moved NONE)\n' > "$scratch/first/CMakeLists.txt"
make -s -C "$scratch/first" build JOBS=1 >/dev/null || fail "make build in the first place"
echo "/usr/local/bin/quill" > "$scratch/first/build/install_manifest.txt"

mv "$scratch/first" "$scratch/moved"
out=$(make -s -C "$scratch/moved" build JOBS=1 2>&1) || fail "make build after the move: $out"
grep -q "build was configured in $scratch/first/build: configuring it again here" <<<"$out" || fail "no word of it: $out"
grep -qx "CMAKE_CACHEFILE_DIR:INTERNAL=$scratch/moved/build" "$scratch/moved/build/CMakeCache.txt" ||
  fail "the cache is not the new place's"
[ "$(cat "$scratch/moved/build/install_manifest.txt")" = /usr/local/bin/quill ] || fail "the install manifest is gone"

# A copy beside the original: the original, still there, is another directory all the same.
cp -rp "$scratch/moved" "$scratch/copy"
out=$(make -s -C "$scratch/copy" build JOBS=1 2>&1) || fail "make build in a copy: $out"
grep -q "configuring it again here" <<<"$out" || fail "the copy took the original's cache: $out"
out=$(make -s -C "$scratch/moved" build JOBS=1 2>&1) || fail "make build where it was configured: $out"
! grep -q "configuring it again" <<<"$out" || fail "a tree in its own place was configured again: $out"
echo "a moved and a copied checkout configure their build trees again"
