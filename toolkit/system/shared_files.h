#pragma once
// Where the files the programs share (the example test kit, the check's harness) are installed:
// beside the programs, under the prefix they were installed with. The build tree holds them in the
// same place beside the programs' folders, so that this is the one place a program looks, run
// from either: nothing of a build or source tree is named in a program.

#include <filesystem>
#include <optional>
#include <string_view>

namespace tk {

// <the running program's directory>/../share/quill/<part> ("testkit", "check"); none when the
// program's own file cannot be found. Never the current directory, which is the user's.
std::optional<std::filesystem::path> installed_shared_files(std::string_view part);

}  // namespace tk
