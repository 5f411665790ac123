# A manual page as installed: "PREFIX/share/quill/" in its text becomes where the shared files
# lie under the prefix it is installed with. Given SOURCE (the page), SHARE (<prefix>/share) and
# OUTPUT; run with -P, or included by an installation.
file(READ "${SOURCE}" text)
string(REPLACE "PREFIX/share/quill/" "${SHARE}/quill/" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
