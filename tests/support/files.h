#pragma once
// Files in tests: their bytes, and the names in a directory.

#include <filesystem>
#include <set>
#include <string>

namespace testing_support {

// The whole file; empty when it cannot be read.
std::string read_bytes(const std::filesystem::path& p);
void write_bytes(const std::filesystem::path& p, const std::string& bytes);
std::set<std::string> names_in(const std::filesystem::path& dir);

}  // namespace testing_support
