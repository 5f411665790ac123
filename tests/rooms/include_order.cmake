# Shows that a room sees exactly the rooms it links: each header of the room compiles on its own
# with the room's include path, and a header of every room it does not link fails to be found.
# Arguments: COMPILER, INCLUDES_FILE (the room's include directories, separated by ';'),
# SOURCE_DIR, WORK_DIR, ROOM, SEES and ALL_ROOMS (rooms separated by '|').

string(REPLACE "|" ";" sees "${SEES}")
string(REPLACE "|" ";" all_rooms "${ALL_ROOMS}")
file(READ ${INCLUDES_FILE} include_dirs)
set(flags)
foreach(dir IN LISTS include_dirs)
  if(dir STREQUAL SOURCE_DIR)
    message(FATAL_ERROR "the top of the tree is on the include path of ${ROOM}")
  endif()
  list(APPEND flags -I${dir})
endforeach()
file(MAKE_DIRECTORY ${WORK_DIR})

# 0 when `header` compiles alone with the room's include path; its diagnostics in `output`.
function(compile header result output)
  string(MAKE_C_IDENTIFIER "${header}" name)
  set(source ${WORK_DIR}/${name}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${source}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  set(${result} ${rc} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

file(GLOB own_headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${ROOM}/*.h)
if(NOT own_headers)
  message(FATAL_ERROR "${ROOM} has no headers")
endif()
foreach(header IN LISTS own_headers)
  compile(${header} rc output)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${header} does not compile with the include path of ${ROOM}:\n${output}")
  endif()
endforeach()

set(refused 0)
foreach(other IN LISTS all_rooms)
  list(FIND sees ${other} seen)
  if(NOT seen EQUAL -1)
    continue()
  endif()
  file(GLOB headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${other}/*.h)
  list(GET headers 0 header)
  compile(${header} rc output)
  if(rc EQUAL 0 OR NOT output MATCHES "No such file or directory")
    message(FATAL_ERROR "${ROOM} can include ${header} of ${other}, a room it does not link:\n${output}")
  endif()
  math(EXPR refused "${refused} + 1")
endforeach()
message(STATUS "${ROOM}: ${own_headers}: compile alone; ${refused} rooms it does not link are out of its reach")
