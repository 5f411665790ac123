#!/usr/bin/env bash
# An installed program finds its files beside it and nowhere else: it names neither the source
# tree nor the build tree, and with a file of its own missing it says which one and ends with
# exit status 2, although the build tree still holds that file.
# Arguments: the source tree and the build tree.
set -euo pipefail
source_dir=$1 build_dir=$2
prefix=$(mktemp -d) work=$(mktemp -d)
manifest=$build_dir/install_manifest.txt
# A teacher's own make install keeps its manifest, for a later make uninstall.
kept=$(mktemp)
[ -f "$manifest" ] && cp "$manifest" "$kept" || rm -f "$kept"
finish() { if [ -f "$kept" ]; then mv "$kept" "$manifest"; else rm -f "$manifest"; fi; rm -rf "$prefix" "$work"; }
trap finish EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
# The paths a program holds, less the debugging information, which names the sources it was
# built from and is never read.
for program in bin/quill bin/binder lib/quill/quill-paper.so; do
  objcopy --strip-debug "$prefix/$program" "$work/stripped"
  for tree in "$source_dir" "$build_dir"; do
    ! grep -qaF "$(realpath "$tree")" "$work/stripped" || fail "$program names $tree"
  done
done

cp "$source_dir/examples/paper/Q1.LIB" "$work/"
cd "$work"
check=("$prefix/bin/quill" --check Q1.LIB --draws 5)
"${check[@]}" >out.txt 2>err.txt || fail "the installed check: $(cat err.txt)"

rm "$prefix/share/quill/check/QCHECK.PAS"
status=0
"${check[@]}" >out.txt 2>err.txt || status=$?
[ "$status" -eq 2 ] || fail "a check without its harness ended with $status"
said="quill: Q1.LIB: the check cannot run: the check's Pascal sources are not installed:"
[ "$(cat err.txt)" = "$said $prefix/share/quill/check/QCHECK.PAS is missing" ] ||
  fail "a check without its harness says: $(cat err.txt)"

if [ -e "$build_dir/lib/quill/quill-paper.so" ]; then
  rm "$prefix/lib/quill/quill-paper.so"
  status=0
  "$prefix/bin/quill" --export pdf Q1.LIB -o test.pdf >out.txt 2>err.txt || status=$?
  [ "$status" -eq 2 ] || fail "an export without its typesetter ended with $status"
  [ "$(cat err.txt)" = "quill: the PDF typesetter is not installed: $prefix/lib/quill/quill-paper.so is missing" ] ||
    fail "an export without its typesetter says: $(cat err.txt)"
  [ ! -e test.pdf ] || fail "an export without its typesetter wrote a paper"
fi
echo "installed programs: their own files only"
