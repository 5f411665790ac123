# The include fence (include_fence.cpp), the launcher of every C++ compile of the tree: it refuses
# an object whose compile read what the map of the rooms forbids (docs/ARCHITECTURE.md). It is
# built here, before any target, with the compiler and the flags the tree is built with.

set(QB_FENCE ${PROJECT_BINARY_DIR}/include_fence)
set(fence_source ${PROJECT_SOURCE_DIR}/cmake/include_fence.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fence_source})
if(NOT EXISTS ${QB_FENCE} OR ${fence_source} IS_NEWER_THAN ${QB_FENCE})
  try_compile(fence_built ${PROJECT_BINARY_DIR}/include_fence_build SOURCES ${fence_source}
              COMPILE_DEFINITIONS -Wall -Wextra -Wpedantic -Werror
              CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF
              COPY_FILE ${QB_FENCE} OUTPUT_VARIABLE fence_log)
  if(NOT fence_built)
    message(FATAL_ERROR "The include fence (cmake/include_fence.cpp) does not build:\n${fence_log}")
  endif()
endif()

# The fence as the tests run it, and as the compiles run it, before any launcher of the user's own.
# The digest of its source is in every compile command, so that a changed fence checks every
# object again.
file(SHA1 ${fence_source} fence_digest)
set(QB_FENCE_LAUNCHER ${QB_FENCE} --rules ${fence_digest} --source ${PROJECT_SOURCE_DIR} --build ${PROJECT_BINARY_DIR})
set(CMAKE_CXX_COMPILER_LAUNCHER ${QB_FENCE_LAUNCHER} ${CMAKE_CXX_COMPILER_LAUNCHER})
