#pragma once
// Linking the harness program from what Free Pascal compiled without linking (-Cn): with its link
// script (kLinkScript), which runs the linker on a file of the linker's input. Before the first
// link, the objects that do not depend on the question (the harness program's, the kit's and the
// harness's other units', the run-time library's) are joined into one object, kHarnessObject,
// their thousands of small sections merged, and the input names that object and the question's
// unit's: linking then takes a fraction of the time, and the joined object is what the cache
// keeps, so that a check on the cache links the very program the first check linked.

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "toolkit/system/child_process.h"
#include "toolkit/system/private_dir.h"

namespace check {

inline constexpr const char* kHarnessObject = "harness.o";

// Writes the file `name` of the build into the private directory, in the place of any before.
std::error_code write_build_file(const tk::PrivateDir& dir, const std::string& name, std::string_view bytes);

// A step of building the harness: `program` run in the private directory, with the time a compiler
// may take.
tk::ChildResult run_build_step(const tk::PrivateDir& dir, const std::string& program,
                               const std::vector<std::string>& arguments);

// What the link script says: the linker it runs and the file of the linker's input it gives it
// (a name in the directory).
struct LinkScript {
  std::string linker;
  std::string input;
};

// None when the directory holds no link script of the form Free Pascal writes.
std::optional<LinkScript> read_link_script(const tk::PrivateDir& dir);

// Joins the objects the input names, but the question's unit's, into kHarnessObject and makes the
// input name it in their place. The linker's run; a failed one, the input left as it was, when the
// input is not of the form Free Pascal writes for the harness alone: one that also names
// libraries the question's text asked for is linked as Free Pascal links it.
tk::ChildResult join_question_free_objects(const tk::PrivateDir& dir, const LinkScript& script);

// Runs the link script: the harness program stands in the directory once it succeeded.
tk::ChildResult link_harness(const tk::PrivateDir& dir);

}  // namespace check
