#!/usr/bin/env bash
# make package builds a Debian package of what make install puts in place, with its
# dependencies; its programs run unpacked, without installing it onto this machine.
# Arguments: the source tree and the build tree.
set -euo pipefail
source_dir=$1 build_dir=$2
scratch=$(mktemp -d)
manifest=$build_dir/install_manifest.txt
# CPack's installation writes the build tree's manifest with the package's paths; a teacher's
# make install keeps its own, for a later make uninstall.
[ ! -f "$manifest" ] || cp -p "$manifest" "$scratch/manifest.kept"
finish() {
  if [ -f "$scratch/manifest.kept" ]; then mv "$scratch/manifest.kept" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$scratch"
}
trap finish EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build_dir/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; fail "cpack"; }
debs=("$scratch"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no package: $(ls "$scratch")"
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb")
expected=(./usr/bin/quill ./usr/bin/binder ./usr/share/man/man1/quill.1 ./usr/share/man/man1/binder.1
  ./usr/lib/quill/quill-paper.so)
for f in "$source_dir"/examples/testkit/*; do expected+=("./usr/share/quill/testkit/$(basename "$f")"); done
for f in "${expected[@]}"; do
  grep -qE " $f\$" <<<"$contents" || fail "the package lacks $f"
done

depends=$(dpkg-deb -f "$deb" Depends)
names=" $(sed 's/ ([^)]*)//g; s/,/ /g' <<<"$depends") "
for d in libc6 libncursesw6 libstdc++6 make libcairo2 libpango-1.0-0 libpangocairo-1.0-0; do
  [[ $names == *" $d "* ]] || fail "the package does not depend on $d: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = quill-binder ] || fail "the package's name"

dpkg-deb -x "$deb" "$scratch/root"
"$scratch/root/usr/bin/quill" --version | grep -q '^quill [0-9]' || fail "the unpacked quill does not run"
"$scratch/root/usr/bin/binder" --version | grep -q '^binder [0-9]' || fail "the unpacked binder does not run"
# The unpacked quill makes a paper with the typesetter beside it, not with the build tree's.
(cd "$scratch" && LD_DEBUG=files "$scratch/root/usr/bin/quill" --export pdf "$source_dir/examples/paper/Q1.LIB" \
  --draws 1 -o paper.pdf 2>"$scratch/loaded.log") || { tail -5 "$scratch/loaded.log"; fail "the unpacked quill makes no paper"; }
grep -q "calling init: $scratch/root/usr/lib/quill/quill-paper.so" "$scratch/loaded.log" ||
  fail "the unpacked quill did not load its own typesetter"
[ "$(head -c 5 "$scratch/paper.pdf")" = "%PDF-" ] || fail "the unpacked quill's paper is no PDF"
echo "package: $(basename "$deb"), ${#expected[@]} files checked, Depends: $depends"
