# make package: a Debian package of what make install puts in place (the programs, their manual
# pages, the example kit and whatever else goes under share/quill).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quill-binder)
set(CPACK_PACKAGE_VENDOR "quill and binder")
set(CPACK_PACKAGE_CONTACT "quill and binder maintainers <quill-binder@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "quill authors one computer-generated test question and writes it as a Pascal include file;\n binder binds up to nine such questions into a test program and runs make on it.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs are linked with, as dpkg-shlibdeps finds them; binder runs make, and
# the example kit and the question check compile with Free Pascal.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "make")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fp-compiler, fp-units-rtl")
include(CPack)
