#include "tests/e2e/student.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace testing_support {

std::string take_test(const std::filesystem::path& dir, const std::string& answers, const std::string& name) {
  return take_test("./STUDENT", dir, answers, name);
}

std::string take_test(const std::filesystem::path& program, const std::filesystem::path& dir,
                      const std::string& answers, const std::string& name) {
  const std::string command = "cd '" + dir.string() + "' && printf '%s' '" + name + "\n" + answers + "' | '" +
                              program.string() + "' 2>&1";
  std::FILE* p = ::popen(command.c_str(), "r");
  std::string out;
  char buf[512];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  EXPECT_EQ(::pclose(p), 0) << out;
  return out;
}

}  // namespace testing_support
