# make package: a Debian package of what make install puts in place (the programs, their manual
# pages, the example kit and whatever else goes under share/quill), configured apart from the
# build tree with QB_PACKAGE. Its programs are a release build with the distribution's hardening
# flags, stripped; its manual pages and changelog are compressed as Debian wants them, and its
# copyright file is made from LICENSE.
option(QB_PACKAGE "Configure the release build of the Debian package (make package)" OFF)
set(QB_MAINTAINER "" CACHE STRING
    "The package's maintainer, \"Name <address>\"; unless given, DEBFULLNAME and DEBEMAIL, else the last commit's author")
if(NOT QB_PACKAGE)
  return()
endif()

# The flags Debian builds its packages with, all of its hardening included (bindnow too), with
# the source tree's path mapped away from the binaries.
function(qb_build_flags variable flags)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get ${flags}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-buildflags --get ${flags} failed: the package takes its flags from it (Debian: dpkg-dev).")
  endif()
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()
qb_build_flags(cppflags CPPFLAGS)
qb_build_flags(cxxflags CXXFLAGS)
qb_build_flags(ldflags LDFLAGS)
string(APPEND CMAKE_CXX_FLAGS " ${cppflags} ${cxxflags}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${ldflags}")
# The paper's typesetter, which quill loads, is hardened as the programs are.
string(APPEND CMAKE_MODULE_LINKER_FLAGS " ${ldflags}")

# `destination` is `source` compressed as Debian wants it: at the best ratio, with neither name
# nor time stamp, so that the same source gives the same bytes.
function(qb_compressed source destination)
  add_custom_command(OUTPUT ${destination} COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${source} ${destination}
                     DEPENDS ${source} VERBATIM)
endfunction()

# The maintainer: as given; else the Debian tools' own DEBFULLNAME and DEBEMAIL (DEBEMAIL alone
# when it holds the name too); else whoever wrote the commit the package is built from.
set(maintainer "${QB_MAINTAINER}")
if(NOT maintainer AND "$ENV{DEBEMAIL}" MATCHES "<.+>")
  set(maintainer "$ENV{DEBEMAIL}")
elseif(NOT maintainer AND DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
if(NOT maintainer)
  execute_process(COMMAND git log -1 "--format=%an <%ae>" WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE maintainer OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
# A name and an address whose host is a domain (lintian refuses one such as localhost).
if(NOT maintainer MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ .]+(\\.[^<>@ .]+)+>$")
  message(FATAL_ERROR "The package needs a maintainer, \"Name <address>\", not \"${maintainer}\": make package "
                      "MAINTAINER='Name <address>' (cmake -DQB_MAINTAINER=...), or set DEBFULLNAME and DEBEMAIL.")
endif()

set(doc ${PROJECT_BINARY_DIR}/package)
# The copyright file in Debian's machine-readable form, from LICENSE: its copyright line and its
# terms, which Debian calls the Expat licence.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
  message(FATAL_ERROR "LICENSE holds no \"Copyright (c) ...\" line followed by its terms.")
endif()
set(holders "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" terms "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " terms "${terms}")
file(WRITE ${doc}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: quill-binder\n\n"
     "Files: *\n"
     "Copyright: ${holders}\n"
     "License: Expat\n"
     " ${terms}\n")

# The changelog, dated with the release and signed by the maintainer.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -R -d "${QB_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE QB_RELEASE_DAY OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(QB_PACKAGE_MAINTAINER "${maintainer}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${doc}/changelog @ONLY)
qb_compressed(${doc}/changelog ${doc}/changelog.gz)
add_custom_target(package_changelog ALL DEPENDS ${doc}/changelog.gz)
install(FILES ${doc}/copyright ${doc}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quill-binder)
# The kit's README stays with the kit, which teachers copy whole into a test's directory.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME quill-binder)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quill-binder)
set(CPACK_PACKAGE_VENDOR "the quill and binder authors")
set(CPACK_PACKAGE_CONTACT "${maintainer}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "author computer-generated test questions and bind them into tests")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "quill authors one computer-generated test question in the terminal and writes\n"
       "it as a Pascal include file; binder binds up to nine such questions into a\n"
       "test program and runs make on it.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The libraries the programs are linked with, as dpkg-shlibdeps finds them; binder runs make, and
# the example kit and the question check compile with Free Pascal.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "make")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fp-compiler, fp-units-rtl")
include(CPack)
