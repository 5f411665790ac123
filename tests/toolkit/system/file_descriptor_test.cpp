// Reading from a descriptor: what is there, the end, and a failure told apart from the end.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <system_error>

#include "toolkit/system/file_descriptor.h"

namespace {

TEST(ReadSome, GivesWhatIsThereThenTheEndAndAFailureWithItsReason) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const tk::FileDescriptor in(ends[0]);
  ASSERT_EQ(::write(ends[1], "abc", 3), 3);
  char buffer[10];
  std::error_code ec = std::make_error_code(std::errc::io_error);
  EXPECT_EQ(tk::read_some(in.fd(), buffer, sizeof buffer, ec), 3u) << "no wait for more than there is";
  EXPECT_FALSE(ec);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  ::close(ends[1]);
  EXPECT_EQ(tk::read_some(in.fd(), buffer, sizeof buffer, ec), 0u);
  EXPECT_FALSE(ec) << "the end is no failure";
  EXPECT_EQ(tk::read_some(ends[1], buffer, sizeof buffer, ec), 0u);
  EXPECT_EQ(ec, std::errc::bad_file_descriptor);
}

}  // namespace
