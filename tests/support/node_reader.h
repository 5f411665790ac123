#pragma once
// Files read back by a small Node script of the tests with a parser that others wrote, installed
// beside the script by scripts/install-deps --tests (npm ci from its lockfile). The script prints
// what the parser took, a line per fact, its fields separated by tabs. A parser that is not
// installed fails the test with a message that says how to install it; it never passes in silence.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testing_support {

// The lines `script` printed for `file`, each split at its tabs; `package` is the parser's name,
// in the script's node_modules.
::testing::AssertionResult read_with_node(const std::filesystem::path& script, const std::string& package,
                                          const std::filesystem::path& file,
                                          std::vector<std::vector<std::string>>& lines);

}  // namespace testing_support
