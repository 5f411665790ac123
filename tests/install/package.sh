#!/usr/bin/env bash
# make package builds a Debian package of what make install puts in place, in a release tree of
# its own with the distribution's hardening flags; lintian accepts it, and its programs run
# unpacked, without installing it onto this machine. Its maintainer is the one given, else the
# Debian tools' DEBFULLNAME and DEBEMAIL, else the author of the sources' last commit.
# Arguments: the source tree and a scratch directory.
set -euo pipefail
source_dir=$1 scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# As from a shell: neither the make that runs the tests nor a packager's own name reaches it.
clean_env=(env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS -u DEBFULLNAME -u DEBEMAIL)

"${clean_env[@]}" make -s -C "$source_dir" package BUILD_DIR="$scratch/out" PACKAGE_DIR="$scratch/tree" JOBS=4 \
  >"$scratch/make.log" 2>&1 || { cat "$scratch/make.log"; fail "make package"; }
debs=("$scratch"/out/quill-binder_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no package: $(ls "$scratch/out")"
deb=${debs[0]}

lintian --info --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 || { cat "$scratch/lintian.log"; fail "lintian"; }
# What lintian only tells of: the hardening flags and a description too wide for the tools.
! grep -E "hardening-|description-line-too-long|synopsis-too-long" "$scratch/lintian.log" ||
  fail "lintian: $(cat "$scratch/lintian.log")"

contents=$(dpkg-deb -c "$deb")
expected=(./usr/bin/quill ./usr/bin/binder ./usr/share/man/man1/quill.1.gz ./usr/share/man/man1/binder.1.gz
  ./usr/share/doc/quill-binder/copyright ./usr/share/doc/quill-binder/changelog.gz
  ./usr/share/quill/check/QCHECK.PAS ./usr/share/quill/check/DRAWNQ.PAS ./usr/share/quill/check/SAVFILE.PAS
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
author=$(git -C "$source_dir" log -1 --format='%an <%ae>')
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$author" ] || fail "the maintainer is $(dpkg-deb -f "$deb" Maintainer), not $author"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
# The pages as in the source tree, naming the kit where the package puts it.
for page in quill.1 binder.1; do
  zcat "$root/usr/share/man/man1/$page.gz" | cmp -s - <(sed 's|PREFIX/share/quill/|/usr/share/quill/|g; s|PREFIX/lib/quill/|/usr/lib/quill/|g' "$source_dir/man/$page") ||
    fail "$page.gz is not man/$page with the package's prefix"
  zcat "$root/usr/share/man/man1/$page.gz" | grep -qF '.B /usr/share/quill/testkit' ||
    fail "the package's $page does not name /usr/share/quill/testkit"
done
# The copyright file holds LICENSE's copyright line and its terms, as Debian's format writes them.
doc=$root/usr/share/doc/quill-binder
holders=$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")
grep -qxF "Copyright: $holders" "$doc/copyright" || fail "the copyright file lacks the holders: $(cat "$doc/copyright")"
diff <(sed '1,/^License: Expat$/d; s/^ //; s/^\.$//' "$doc/copyright") <(sed '1,/^Copyright (c)/d' "$source_dir/LICENSE" | sed '1d') ||
  fail "the copyright file's terms are not LICENSE's"
# The changelog names this version and is signed by the maintainer on the day the manual pages carry.
version=$(dpkg-deb -f "$deb" Version)
changelog=$(zcat "$doc/changelog.gz")
[ "$(head -1 <<<"$changelog")" = "quill-binder ($version) unstable; urgency=medium" ] || fail "the changelog: $changelog"
released=$(sed -n '1s/^\.TH [A-Z]* 1 \([^ ]*\) .*/\1/p' "$source_dir/man/quill.1")
[ "$(tail -1 <<<"$changelog")" = " -- $author  $(LC_ALL=C date -u -R -d "$released 12:00")" ] ||
  fail "the changelog's signature: $(tail -1 <<<"$changelog")"

"$root/usr/bin/quill" --version | grep -q "^quill $version\$" || fail "the unpacked quill does not run"
"$root/usr/bin/binder" --version | grep -q "^binder $version\$" || fail "the unpacked binder does not run"
# The unpacked quill makes a paper with the typesetter beside it, not with the build tree's.
(cd "$scratch" && LD_DEBUG=files "$root/usr/bin/quill" --export pdf "$source_dir/examples/paper/Q1.LIB" --draws 1 \
  -o paper.pdf 2>"$scratch/loaded.log") || { tail -5 "$scratch/loaded.log"; fail "the unpacked quill makes no paper"; }
grep -q "calling init: $root/usr/lib/quill/quill-paper.so" "$scratch/loaded.log" ||
  fail "the unpacked quill did not load its own typesetter"
[ "$(head -c 5 "$scratch/paper.pdf")" = "%PDF-" ] || fail "the unpacked quill's paper is no PDF"

# The maintainer as given, else as the Debian tools name the packager; a name that is no
# "Name <address>" is refused before anything is built.
configured=$scratch/configured
configure() {  # the environment's NAME=value, --, then the options to cmake
  local given=()
  while [ "$1" != -- ]; do given+=("$1") && shift; done
  shift
  "${clean_env[@]}" "${given[@]}" cmake -S "$source_dir" -B "$configured" -G Ninja -DQB_PACKAGE=ON -DQB_TESTS=OFF \
    -DQB_BENCHMARKS=OFF "$@" >"$scratch/configure.log" 2>&1
}
maintainer_of() { sed -n 's/^set(CPACK_DEBIAN_PACKAGE_MAINTAINER "\(.*\)")$/\1/p' "$configured/CPackConfig.cmake"; }
configure DEBFULLNAME="Ada Teacher" DEBEMAIL=ada@school.example.org -- -DQB_MAINTAINER= || fail "$(cat "$scratch/configure.log")"
[ "$(maintainer_of)" = "Ada Teacher <ada@school.example.org>" ] || fail "DEBFULLNAME and DEBEMAIL: $(maintainer_of)"
configure DEBEMAIL="Bo Teacher <bo@school.example.org>" -- || fail "$(cat "$scratch/configure.log")"
[ "$(maintainer_of)" = "Bo Teacher <bo@school.example.org>" ] || fail "DEBEMAIL with the name: $(maintainer_of)"
configure DEBEMAIL=ada@school.example.org -- "-DQB_MAINTAINER=Cy Teacher <cy@school.example.org>" ||
  fail "$(cat "$scratch/configure.log")"
[ "$(maintainer_of)" = "Cy Teacher <cy@school.example.org>" ] || fail "QB_MAINTAINER: $(maintainer_of)"
for refused in "root@localhost" "Root <root@localhost>"; do
  if configure -- "-DQB_MAINTAINER=$refused"; then fail "the maintainer $refused was taken"; fi
  grep -q "The package needs a maintainer" "$scratch/configure.log" || fail "no word of the maintainer: $(cat "$scratch/configure.log")"
done

echo "package: $(basename "$deb"), ${#expected[@]} files checked, lintian accepts it, Depends: $depends"
