#!/usr/bin/env bash
# make install into a temporary prefix puts the programs, their manual pages and the example kit
# in place; make uninstall takes away what install put there, and nothing else.
# Arguments: the source tree and the build tree.
set -euo pipefail
source_dir=$1 build_dir=$2
prefix=$(mktemp -d)
manifest=$build_dir/install_manifest.txt
# A teacher's own make install keeps its manifest, for a later make uninstall.
kept=$(mktemp)
[ -f "$manifest" ] && cp "$manifest" "$kept" || rm -f "$kept"
finish() { if [ -f "$kept" ]; then mv "$kept" "$manifest"; else rm -f "$manifest"; fi; rm -rf "$prefix"; }
trap finish EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
expected=(bin/quill bin/binder share/man/man1/quill.1 share/man/man1/binder.1 lib/quill/quill-paper.so)
for f in "$source_dir"/examples/testkit/*; do expected+=("share/quill/testkit/$(basename "$f")"); done
for f in "${expected[@]}"; do [ -f "$prefix/$f" ] || fail "make install did not put $f in place"; done
[ -x "$prefix/bin/quill" ] && [ -x "$prefix/bin/binder" ] || fail "the programs are not executable"
[ -x "$prefix/share/quill/testkit/TPC.EXE" ] || fail "the kit's compiler stand-in lost its mode"
[ ! -e "$prefix/share/quill/testkit/.gitattributes" ] || fail "the kit took the repository's .gitattributes along"
[ "$("$prefix/bin/quill" --version)" = "quill $(sed -n 's/.*kProgramVersion = "\(.*\)".*/\1/p' "$build_dir/generated/toolkit/system/version.h")" ] ||
  fail "the installed quill does not run"
"$prefix/bin/binder" --version | grep -q '^binder ' || fail "the installed binder does not run"

# The manual pages name the kit where it was installed.
for page in quill.1 binder.1; do
  grep -qF ".B $prefix/share/quill/testkit" "$prefix/share/man/man1/$page" || fail "$page does not name the installed kit"
  ! grep -q 'PREFIX/' "$prefix/share/man/man1/$page" || fail "$page still names PREFIX"
done
grep -qF ".B $prefix/lib/quill/quill\\-paper.so" "$prefix/share/man/man1/quill.1" ||
  fail "quill.1 does not name the installed typesetter"
# The installed binder copies the installed kit, with its modes, into a directory of the teacher's.
work=$(mktemp -d)
(cd "$work" && "$prefix/bin/binder" --init >init.out) || fail "binder --init: $(cat "$work/init.out")"
grep -qF "Example kit from $prefix/share/quill/testkit: " "$work/init.out" || fail "binder --init took another kit: $(cat "$work/init.out")"
for f in "$source_dir"/examples/testkit/*; do
  cmp -s "$f" "$work/$(basename "$f")" || fail "binder --init did not copy $(basename "$f")"
done
[ -x "$work/TPC.EXE" ] || fail "binder --init lost the compiler stand-in's mode"
rm -rf "$work"

# A file of the teacher's beside the kit stays, and so does its directory.
echo mine > "$prefix/share/quill/testkit/MINE.IN1"
make -s -C "$source_dir" uninstall BUILD_DIR="$build_dir" >/dev/null
for f in "${expected[@]}"; do [ ! -e "$prefix/$f" ] || fail "make uninstall left $f"; done
[ -f "$prefix/share/quill/testkit/MINE.IN1" ] || fail "make uninstall removed a file install did not put there"
rm "$prefix/share/quill/testkit/MINE.IN1"

# Installed and removed again, nothing of it is left.
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
make -s -C "$source_dir" uninstall BUILD_DIR="$build_dir" >/dev/null
left=$(find "$prefix" -type f)
[ -z "$left" ] || fail "make uninstall left: $left"
[ ! -e "$prefix/share/quill" ] || fail "make uninstall left the directory share/quill"
echo "install and uninstall: ${#expected[@]} files in and out"
