#!/usr/bin/env bash
# make run starts quill in work/ at the top of the tree, with the example kit copied in when
# work/ is made and never again; make clean leaves it. Run on a copy of the tree's Makefile and
# kit, with a stand-in for quill that says where it runs.
# Arguments: the source tree and a scratch directory.
set -euo pipefail
source_dir=$1 scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch/examples" "$scratch/build/editor"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -f "$source_dir/run" ] && [ -x "$source_dir/run" ] && [ -x "$source_dir/test" ] ||
  fail "./run and ./test must be executable files at the top of the tree"
cp "$source_dir/Makefile" "$scratch/"
cp -rp "$source_dir/examples/testkit" "$scratch/examples/"
printf '#!/bin/sh\npwd > "$HOME_OF_TEST/ran_in"\n' > "$scratch/build/editor/quill"
chmod +x "$scratch/build/editor/quill"
export HOME_OF_TEST=$scratch

# -o programs: the stand-in is the build; make must not rebuild it.
make -s -C "$scratch" -o programs run >/dev/null
[ "$(cat "$scratch/ran_in")" = "$scratch/work" ] || fail "quill ran in $(cat "$scratch/ran_in"), not in work/"
for f in "$source_dir"/examples/testkit/*; do
  cmp -s "$f" "$scratch/work/$(basename "$f")" || fail "work/ lacks the kit's $(basename "$f")"
done
[ -x "$scratch/work/TPC.EXE" ] || fail "the kit's compiler stand-in lost its mode"

echo "# the teacher's" >> "$scratch/work/TPC.CFG"
echo question > "$scratch/work/Q1.LIB"
rm "$scratch/work/SAMPLE.IN1"
make -s -C "$scratch" -o programs run >/dev/null
grep -q "the teacher's" "$scratch/work/TPC.CFG" || fail "a second make run replaced work/TPC.CFG"
[ ! -e "$scratch/work/SAMPLE.IN1" ] || fail "a second make run copied the kit again"
make -s -C "$scratch" clean >/dev/null
[ -f "$scratch/work/Q1.LIB" ] || fail "make clean removed a teacher's question"
echo "work/: made once with the kit, kept by later runs and by make clean"
