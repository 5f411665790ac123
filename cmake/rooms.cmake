# The rooms of the tree and the order they are built in, lowest first: toolkit/system,
# toolkit/platform, toolkit, dialogs, question, check, paper (with paper/pdf/, a module of its
# own), export, results, then editor and builder. Each test suite is a room too: its folder of
# tests/, seeing tests/support/ and the rooms it links.
# Each target sees its headers through an include root of its own in the build tree, which holds
# links to exactly its own room and the rooms it links, so that `#include "question/items.h"`
# reads as from the top of the tree while an include against the order does not compile. The top
# of the tree itself is on no include path. The include fence (cmake/fence.cmake) refuses what
# would go round the roots: a path that climbs with `..`, a file of the tree read by another way.

set(QB_ROOTS_DIR ${PROJECT_BINARY_DIR}/include_roots)

# The folders that are rooms of their own: one that lies in another's (paper/pdf/ in paper/,
# tests/toolkit/system/ in tests/toolkit/) is left out of the other's link.
set_property(GLOBAL PROPERTY QB_ROOM_FOLDERS "")
set_property(GLOBAL PROPERTY QB_ROOTED_TARGETS "")

function(qb_room_folder folder)
  get_property(folders GLOBAL PROPERTY QB_ROOM_FOLDERS)
  if(NOT folder IN_LIST folders)
    set_property(GLOBAL APPEND PROPERTY QB_ROOM_FOLDERS ${folder})
  endif()
endfunction()

# The rooms `target` sees when it links `libraries`: theirs, and `folders` of its own. Its include
# root is made once every room is known, at the end of the configuration.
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
  target_include_directories(${target} PRIVATE ${QB_ROOTS_DIR}/${target})
  set_property(GLOBAL APPEND PROPERTY QB_ROOTED_TARGETS ${target})
endfunction()

# A room's library: `target` built from `sources` in the folder `room`, linking the rooms below
# it that it uses; a MODULE is loaded at run time, and sees the rooms it is loaded by (SEES)
# without linking them.
function(qb_room target room)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "MODULE" "" "SOURCES;LINKS;SEES")
  if(ARG_MODULE)
    add_library(${target} MODULE ${ARG_SOURCES})
  else()
    add_library(${target} ${ARG_SOURCES})
  endif()
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  qb_sees(${target} LIBRARIES ${ARG_LINKS} ${ARG_SEES} FOLDERS ${room})
  qb_room_folder(${room})
  set_property(GLOBAL APPEND PROPERTY QB_ROOM_TARGETS ${target})
  set_target_properties(${target} PROPERTIES QB_ROOM ${room})
endfunction()

# Links `folder` (a path from the top of the tree) into `root`: the folder whole, or, where it
# holds rooms that are not among `seen`, each of its entries but those.
function(qb_link_folder root folder)
  set(seen ${ARGN})
  get_property(room_folders GLOBAL PROPERTY QB_ROOM_FOLDERS)
  set(held_out)
  foreach(other IN LISTS room_folders)
    string(FIND "${other}" "${folder}/" at)
    if(at EQUAL 0 AND NOT other IN_LIST seen)
      list(APPEND held_out ${other})
    endif()
  endforeach()
  if(NOT held_out)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    return()
  endif()
  file(MAKE_DIRECTORY ${root}/${folder})
  # A file added to the folder is linked at the next build, which configures again for it.
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/${folder}/*)
  foreach(entry IN LISTS entries)
    if(entry IN_LIST held_out)
      continue()
    endif()
    set(holds_held_out FALSE)
    foreach(other IN LISTS held_out)
      string(FIND "${other}" "${entry}/" at)
      if(at EQUAL 0)
        set(holds_held_out TRUE)
      endif()
    endforeach()
    if(holds_held_out)
      qb_link_folder(${root} ${entry} ${seen})
    else()
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${entry} ${root}/${entry} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# Makes every target's include root: a link for each folder it sees, except where a folder is
# already seen through the link of a folder that holds it.
function(qb_make_include_roots)
  get_property(targets GLOBAL PROPERTY QB_ROOTED_TARGETS)
  foreach(target IN LISTS targets)
    set(root ${QB_ROOTS_DIR}/${target})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root})
    get_target_property(folders ${target} QB_ROOMS)
    if(NOT folders)
      continue()
    endif()
    foreach(folder IN LISTS folders)
      set(seen_through_parent FALSE)
      foreach(other IN LISTS folders)
        string(FIND "${folder}" "${other}/" at)
        if(at EQUAL 0)
          set(seen_through_parent TRUE)
        endif()
      endforeach()
      if(NOT seen_through_parent)
        qb_link_folder(${root} ${folder} ${folders})
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER CALL qb_make_include_roots)
