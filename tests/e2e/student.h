#pragma once
// A student taking the test program that binder and make built.

#include <filesystem>
#include <string>

namespace testing_support {

// What the test program STUDENT in `dir` printed, its errors included, given the student's `name`
// and then `answers` (lines ending in '\n') as the keys typed; a run that does not end with status
// 0 fails the test.
std::string take_test(const std::filesystem::path& dir, const std::string& answers, const std::string& name = "Ann");

// The same of the test program `program` run in the student's own directory `dir`.
std::string take_test(const std::filesystem::path& program, const std::filesystem::path& dir,
                      const std::string& answers, const std::string& name);

}  // namespace testing_support
