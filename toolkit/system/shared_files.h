#pragma once
// Where the files the programs share (the example test kit, the check's harness) are installed:
// beside the programs, under the prefix they were installed with.

#include <filesystem>
#include <optional>
#include <string_view>

namespace tk {

// <the running program's directory>/../share/quill/<part> ("testkit", "check"); none when the
// program's own file cannot be found. Never the current directory, which is the user's. A program
// run from its build tree finds none there and takes the source tree's.
std::optional<std::filesystem::path> installed_shared_files(std::string_view part);

}  // namespace tk
