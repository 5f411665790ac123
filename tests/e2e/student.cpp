/*
 * Runs the test program once with all its input prepared beforehand; the shorter form only
 * supplies the program's path.
 */
#include "tests/e2e/student.h"

#include <gtest/gtest.h>

#include "tests/support/process.h"

namespace testing_support {

std::string take_test(const std::filesystem::path& dir, const std::string& answers, const std::string& name) {
  return take_test("./STUDENT", dir, answers, name);
}

std::string take_test(const std::filesystem::path& program, const std::filesystem::path& dir,
                      const std::string& answers, const std::string& name) {
  ProcessOptions options;
  options.directory = dir;
  // Name "Ann" with answers "4\n" gives "Ann\n4\n".
  options.input = name + "\n" + answers;
  options.errors_to_output = true;
  const ProcessResult r = run_process({program.string()}, options);
  // Not ASSERT_EQ, whose bare return does not compile in a function returning a string.
  EXPECT_EQ(r.exit_status, 0) << r.out;
  return r.out;
}

}  // namespace testing_support
