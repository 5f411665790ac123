# The rooms of the tree and the order they are built in, lowest first: toolkit/system,
# toolkit/platform, toolkit, dialogs, question, check, paper, export, then editor and builder.
# Each target sees its headers through an include root of its own in the build tree, which holds
# links to exactly its own room and the rooms it links, so that `#include "question/items.h"`
# reads as from the top of the tree while an include against the order does not compile. The top
# of the tree itself is on no include path.

set(QB_ROOTS_DIR ${PROJECT_BINARY_DIR}/include_roots)

# Makes `target`'s include root: a link for each of `folders` (paths from the top of the tree),
# except where a folder is already seen through the link of a folder that holds it.
function(qb_include_root target)
  set(root ${QB_ROOTS_DIR}/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    set(seen_through_parent FALSE)
    foreach(other IN LISTS ARGN)
      string(FIND "${folder}" "${other}/" at)
      if(at EQUAL 0)
        set(seen_through_parent TRUE)
      endif()
    endforeach()
    if(NOT seen_through_parent)
      get_filename_component(parent ${root}/${folder} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()

# The rooms `target` sees when it links `libraries`: theirs, and `folders` of its own.
function(qb_sees target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LIBRARIES;FOLDERS")
  set(rooms ${ARG_FOLDERS})
  foreach(library IN LISTS ARG_LIBRARIES)
    if(TARGET ${library})
      get_target_property(library_rooms ${library} QB_ROOMS)
      if(library_rooms)
        list(APPEND rooms ${library_rooms})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES rooms)
  set_target_properties(${target} PROPERTIES QB_ROOMS "${rooms}")
  qb_include_root(${target} ${rooms})
endfunction()

# A room's library: `target` built from `sources` in the folder `room`, linking the rooms below
# it that it uses.
function(qb_room target room)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "SOURCES;LINKS")
  add_library(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  qb_sees(${target} LIBRARIES ${ARG_LINKS} FOLDERS ${room})
  set_property(GLOBAL APPEND PROPERTY QB_ROOM_TARGETS ${target})
  set_target_properties(${target} PROPERTIES QB_ROOM ${room})
endfunction()
