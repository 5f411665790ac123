#pragma once
// Files in tests: their bytes, and the names in a directory.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

// The whole file; empty when it cannot be read.
std::string read_bytes(const std::filesystem::path& p);
void write_bytes(const std::filesystem::path& p, const std::string& bytes);
std::set<std::string> names_in(const std::filesystem::path& dir);

// The same for binary files held as bytes.
using Bytes = std::vector<std::uint8_t>;
Bytes file_bytes(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, const Bytes& bytes);

}  // namespace testing_support
