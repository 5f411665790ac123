# A hole in the fence around the rooms, shown closed: small sources planted in a scratch tree, each
# where the map forbids what it includes, are compiled as the build compiles them (through the
# include fence, with the include path of the target they pose as) and refused, with the reason;
# where the compiler alone takes one, that is shown too, so that the refusal is the fence's. Beside
# them, sources that the map allows are taken.
# Arguments: HOLE (climb, curses, cairo, subfolders or suites), FENCE (the include fence, '|'
# between its words), COMPILER, INCLUDES_DIR (holding <target>.includes for each target, and
# cairo.includes), SOURCE_DIR, WORK_DIR.

cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" fence "${FENCE}")
file(REMOVE_RECURSE ${WORK_DIR})
# Its name holds a space, which the compiler's dependency file escapes.
set(tree "${WORK_DIR}/scratch tree")

function(include_flags includes_file out)
  file(READ ${INCLUDES_DIR}/${includes_file} dirs)
  set(flags)
  foreach(dir IN LISTS dirs)
    list(APPEND flags -I${dir})
  endforeach()
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

# Plants the source TEXT at AT in the scratch tree, with the FILES (path, text, path, text...)
# beside it, and compiles it with the include path of the target AS (and of ALSO: cairo). With
# REFUSED, the build must refuse it with words that match REFUSED and leave no object; with OPEN,
# the compiler alone must take it. Otherwise the build must take it.
function(probe name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "OPEN" "AS;AT;TEXT;REFUSED" "ALSO;FILES")
  file(WRITE "${tree}/${ARG_AT}" "${ARG_TEXT}")
  while(ARG_FILES)
    list(POP_FRONT ARG_FILES path text)
    file(WRITE "${tree}/${path}" "${text}")
  endwhile()
  include_flags(${ARG_AS}.includes flags)
  foreach(also IN LISTS ARG_ALSO)
    include_flags(${also}.includes also_flags)
    list(APPEND flags ${also_flags})
  endforeach()
  set(object "${WORK_DIR}/${name}.o")
  set(compile ${COMPILER} -std=c++20 ${flags} -MD -MT ${name}.o -MF "${WORK_DIR}/${name}.d" -o "${object}"
              -c "${tree}/${ARG_AT}")
  execute_process(COMMAND ${fence} --source "${tree}" ${compile} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT ARG_REFUSED)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${name}: the build refuses ${ARG_AT}, which the map allows:\n${ARG_TEXT}\n${out}")
    endif()
    message(STATUS "${name}: taken")
    return()
  endif()
  if(rc EQUAL 0)
    message(FATAL_ERROR "${name}: the build takes ${ARG_AT}, which the map forbids:\n${ARG_TEXT}")
  endif()
  if(NOT out MATCHES "${ARG_REFUSED}")
    message(FATAL_ERROR "${name}: the build refuses ${ARG_AT}, but not for \"${ARG_REFUSED}\":\n${out}")
  endif()
  if(EXISTS "${object}")
    message(FATAL_ERROR "${name}: the refused object is left for the next build to take")
  endif()
  if(ARG_OPEN)
    execute_process(COMMAND ${compile} RESULT_VARIABLE open_rc OUTPUT_VARIABLE open_out ERROR_VARIABLE open_out)
    if(NOT open_rc EQUAL 0)
      message(FATAL_ERROR "${name}: the compiler alone refuses ${ARG_AT} too, so the probe shows no hole:\n${open_out}")
    endif()
  endif()
  string(REGEX MATCH "error: [^\n]*" reason "${out}")
  message(STATUS "${name}: refused (${reason})")
endfunction()

set(climbs "reads [^\n]*items[.]h, a path that climbs with '[.][.]'")
set(curses "a header of curses, which only the sources of toolkit/platform/ncurses_[*] and their tests read")
set(cairo "a header of Cairo and Pango, which only the sources of paper/pdf/[*] and their tests read")

if(HOLE STREQUAL "climb")
  probe(climbs_out_of_its_room AS toolkit_system AT toolkit/system/probe.cpp OPEN REFUSED "${climbs}"
        TEXT [=[#include "toolkit/system/../../question/items.h"]=])
  probe(climbs_in_a_header AS toolkit_system AT toolkit/system/probe_of_header.cpp OPEN REFUSED "${climbs}"
        TEXT [=[#include "climbing.h"]=]
        FILES toolkit/system/climbing.h [=[#include "toolkit/system/../../question/items.h"]=])
  probe(climbs_back_into_its_room AS question AT question/probe.cpp OPEN REFUSED "climbs with '[.][.]'"
        TEXT [=[#include "question/../question/items.h"]=])
  probe(names_a_file_of_the_tree AS toolkit_system AT toolkit/system/probe_by_name.cpp OPEN
        REFUSED "reads [^\n]*question/items[.]h other than through the include root of its target"
        TEXT "#include \"${SOURCE_DIR}/question/items.h\"")
  probe(from_the_top_of_the_tree AS question AT question/probe.cpp TEXT [=[#include "question/items.h"]=])
elseif(HOLE STREQUAL "curses")
  foreach(header curses.h ncurses.h term.h)
    string(MAKE_C_IDENTIFIER ${header} name)
    probe(${name}_in_the_dialogs AS dialogs AT dialogs/probe_${name}.cpp OPEN REFUSED "${curses}"
          TEXT "#include <${header}>")
  endforeach()
  probe(named_as_the_back_end_among_the_widgets AS toolkit AT toolkit/ncurses_probe.cpp OPEN REFUSED "${curses}"
        TEXT "#include <curses.h>")
  probe(through_a_header_of_the_back_end AS toolkit_platform AT toolkit/platform/probe_keys.cpp OPEN
        REFUSED "${curses}" TEXT [=[#include "ncurses_probe.h"]=]
        FILES toolkit/platform/ncurses_probe.h "#include <curses.h>")
  probe(in_the_back_end AS toolkit_platform AT toolkit/platform/ncurses_probe.cpp
        TEXT [=[#include "ncurses_probe.h"]=] FILES toolkit/platform/ncurses_probe.h "#include <curses.h>")
  probe(in_a_test_of_the_back_end AS toolkit_platform_tests AT tests/toolkit/platform/ncurses_probe_test.cpp
        TEXT "#include <curses.h>")
elseif(HOLE STREQUAL "cairo")
  probe(cairo_in_the_loader AS paper ALSO cairo AT paper/probe.cpp OPEN REFUSED "${cairo}"
        TEXT "#include <cairo.h>")
  probe(pango_in_the_export AS export ALSO cairo AT export/probe.cpp OPEN REFUSED "${cairo}"
        TEXT "#include <pango/pangocairo.h>")
  probe(cairo_in_a_test_of_the_export AS export_tests ALSO cairo AT tests/export/probe_test.cpp OPEN
        REFUSED "${cairo}" TEXT "#include <cairo-pdf.h>")
  probe(in_the_typesetter AS quill_paper AT paper/pdf/probe.cpp
        TEXT [=[#include <cairo-pdf.h>
#include "paper/pdf/text_layout.h"]=])
  probe(in_a_test_of_the_typesetter AS paper_tests ALSO cairo AT tests/paper/pdf/probe_test.cpp
        TEXT "#include <cairo.h>")
elseif(HOLE STREQUAL "subfolders")
  set(also)
  if(EXISTS ${INCLUDES_DIR}/cairo.includes)
    set(also ALSO cairo)
  endif()
  probe(the_typesetter_from_its_loader AS paper ${also} AT paper/probe.cpp
        REFUSED "paper/pdf/text_layout[.]h: No such file or directory"
        TEXT [=[#include "paper/pdf/text_layout.h"]=])
  probe(a_suite_from_the_suite_of_its_parent AS toolkit_tests AT tests/toolkit/probe_test.cpp
        REFUSED "tests/toolkit/system/text_test[.]cpp: No such file or directory"
        TEXT [=[#include "tests/toolkit/system/text_test.cpp"]=])
  probe(the_loaders_own AS paper ${also} AT paper/probe_of_its_own.cpp
        TEXT [=[#include "paper/paper_module.h"]=])
elseif(HOLE STREQUAL "suites")
  probe(another_suites_reader AS editor_tests AT tests/editor/probe_test.cpp
        REFUSED "tests/export/format_readers[.]h: No such file or directory"
        TEXT [=[#include "tests/export/format_readers.h"]=])
  probe(the_end_to_end_sessions AS cli_tests AT tests/cli/probe_test.cpp
        REFUSED "tests/e2e/tmux_session[.]h: No such file or directory"
        TEXT [=[#include "tests/e2e/tmux_session.h"]=])
  probe(its_own_folder_and_the_support AS editor_tests AT tests/editor/probe_of_support_test.cpp
        TEXT [=[#include "tests/editor/editor_flow.h"
#include "tests/support/check_questions.h"
#include "tests/support/screen_assertions.h"]=])
else()
  message(FATAL_ERROR "no hole called ${HOLE}")
endif()
