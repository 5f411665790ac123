// binder --init when a kit file cannot be copied: the failure names the file and its reason, no
// part of it is left, the rest is copied, and the status says that the kit is not whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "builder/example_kit.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(ExampleKit, AFileThatCannotBeCopiedIsNamedWithItsReasonAndLeftOut) {
  testing_support::TempDir dir;
  int status = 0;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  {
    const testing_support::FileSizeLimit limit(1000);
    status = KUTEST::copy_example_kit();
  }
  const std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  for (const auto& entry : fs::directory_iterator(QB_TESTKIT)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".")) continue;
    SCOPED_TRACE(name);
    if (entry.file_size() > 1000) {
      EXPECT_NE(err.find("binder: cannot copy " + name + ": File too large\n"), std::string::npos) << err;
      EXPECT_FALSE(fs::exists(dir.path() / name)) << "no part of it is left";
    } else {
      EXPECT_EQ(testing_support::read_bytes(dir.path() / name), testing_support::read_bytes(entry.path()));
    }
  }
  EXPECT_TRUE(err.ends_with("binder: 5 files of the kit could not be copied\n")) << err;
  EXPECT_EQ(out.find("Next: "), std::string::npos) << out;
}

}  // namespace
