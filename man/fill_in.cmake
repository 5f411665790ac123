# A manual page as installed: "PREFIX/share/quill/" and "PREFIX/lib/quill/" in its text become
# where the shared files and the paper's typesetter lie under the prefix it is installed with.
# Given SOURCE (the page), SHARE (<prefix>/share), LIB (<prefix>/lib) and OUTPUT; run with -P, or
# included by an installation.
file(READ "${SOURCE}" text)
string(REPLACE "PREFIX/share/quill/" "${SHARE}/quill/" text "${text}")
string(REPLACE "PREFIX/lib/quill/" "${LIB}/quill/" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
