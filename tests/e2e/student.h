#pragma once
// A student taking the test program that binder and make built.

#include <filesystem>
#include <string>

namespace testing_support {

// What the test program STUDENT in `dir` printed, its errors included, given `answers` (lines
// ending in '\n') as the keys typed; a run that does not end with status 0 fails the test.
std::string take_test(const std::filesystem::path& dir, const std::string& answers);

}  // namespace testing_support
