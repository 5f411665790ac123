#pragma once
// Where the files the programs share lie: the example test kit and the check's harness, installed
// beside the programs or, for a program run from its build tree, in the source tree.

#include <filesystem>
#include <string_view>
#include <vector>

namespace tk {

// The places of the shared files' part `part` ("testkit", "check"), in the order they are tried:
// <the running program's directory>/../share/quill/<part>, then the source tree's
// examples/<part>. Never the current directory, which is the user's.
std::vector<std::filesystem::path> shared_file_places(std::string_view part);

}  // namespace tk
