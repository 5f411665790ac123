# Shows that a room sees exactly the rooms it links: each header of the room, in its folder and in
# every subfolder that is no room of its own, compiles alone with the room's include path and
# through the include fence; and a file of every folder of each room it does not link, every
# subfolder of it too, is not found.
# Arguments: FENCE (the include fence, '|' between its words), COMPILER, COMPILE_FLAGS_FILES (the
# room's include directories are in that name and .includes, its definitions in .definitions,
# separated by ';'), SOURCE_DIR, WORK_DIR, ROOM, SEES and ALL_ROOMS (room folders separated by '|').

cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" fence "${FENCE}")
string(REPLACE "|" ";" sees "${SEES}")
string(REPLACE "|" ";" all_rooms "${ALL_ROOMS}")
file(READ ${COMPILE_FLAGS_FILES}.includes include_dirs)
file(READ ${COMPILE_FLAGS_FILES}.definitions definitions)
set(flags)
foreach(dir IN LISTS include_dirs)
  if(dir STREQUAL SOURCE_DIR)
    message(FATAL_ERROR "the top of the tree is on the include path of ${ROOM}")
  endif()
  list(APPEND flags -I${dir})
endforeach()
foreach(definition IN LISTS definitions)
  list(APPEND flags -D${definition})
endforeach()
# Each planted source stands in a scratch tree where the header it includes stands, so that the
# fence gives it the header's place (a header of paper/pdf/ may read Cairo).
file(REMOVE_RECURSE ${WORK_DIR})
set(tree ${WORK_DIR}/tree)

# The files of `room` that match `pattern`, in its folder and every subfolder that is no room's
# own, less the links that lead out of the tree and the Node packages that scripts/install-deps
# puts beside the tests' readers.
function(room_files room pattern out)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${room}/${pattern})
  list(FILTER files EXCLUDE REGEX "/node_modules/")
  set(kept)
  foreach(file IN LISTS files)
    set(keep TRUE)
    foreach(other IN LISTS all_rooms)
      string(FIND "${file}" "${other}/" at)
      if(at EQUAL 0 AND NOT other STREQUAL room)
        string(FIND "${other}" "${room}/" inside)
        if(inside EQUAL 0)
          set(keep FALSE)
        endif()
      endif()
    endforeach()
    if(keep AND NOT IS_SYMLINK ${SOURCE_DIR}/${file})
      list(APPEND kept ${file})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# 0 when a source planted at `at` that includes `file` compiles; its diagnostics in `output`.
function(compile at file result output)
  file(WRITE ${tree}/${at} "#include \"${file}\"\n")
  execute_process(COMMAND ${fence} --source ${tree} ${COMPILER} -std=c++20 -fsyntax-only ${flags}
                          -MD -MF ${tree}/${at}.d ${tree}/${at}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  set(${result} ${rc} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

if(NOT IS_DIRECTORY ${SOURCE_DIR}/${ROOM})
  message(FATAL_ERROR "${ROOM} is no folder of the tree")
endif()
room_files(${ROOM} *.h own_headers)
foreach(header IN LISTS own_headers)
  compile(${header}.cpp ${header} rc output)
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
  room_files(${other} * files)
  if(NOT files)
    message(FATAL_ERROR "${other} holds no files")
  endif()
  set(folders_tried)
  foreach(file IN LISTS files)
    get_filename_component(folder ${file} DIRECTORY)
    if(folder IN_LIST folders_tried)
      continue()
    endif()
    list(APPEND folders_tried ${folder})
    compile(out_of_reach_${refused}.cpp ${file} rc output)
    if(rc EQUAL 0 OR NOT output MATCHES "No such file or directory")
      message(FATAL_ERROR "${ROOM} can include ${file} of ${other}, a room it does not link:\n${output}")
    endif()
    math(EXPR refused "${refused} + 1")
  endforeach()
endforeach()
list(LENGTH own_headers own_count)
message(STATUS "${ROOM}: its ${own_count} headers compile alone; ${refused} folders of rooms it does not link are "
               "out of its reach")
