// Reading a whole file: only regular files, never waiting, within a bound.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "tests/support/temp_dir.h"
#include "toolkit/system/regular_file.h"

namespace fs = std::filesystem;

namespace {

// Each case reads one name through both forms of tk::read_regular_file, the one that fills an
// error code and the one that returns an optional, and expects them to agree. The limit is
// inclusive: ten bytes pass within 10 and are refused within 9. Links are followed, so a dangling
// one counts as missing.
TEST(RegularFile, ReadsRegularFilesWholeAndRefusesEverythingElse) {
  testing_support::TempDir dir;
  const std::string root = dir.path().string();
  std::ofstream(root + "/ten", std::ios::binary) << "0123456789";
  std::ofstream(root + "/empty");
  fs::create_directory(root + "/folder");
  ASSERT_EQ(::mkfifo((root + "/fifo").c_str(), 0600), 0);
  fs::create_symlink("ten", root + "/link");
  fs::create_symlink("gone", root + "/dangling");
  const struct {
    std::string name;
    std::size_t limit;
    std::string bytes;
    // Left at {} it means success.
    std::error_code error;
  } cases[] = {
      {"ten", 100, "0123456789", {}},
      {"ten", 10, "0123456789", {}},
      {"ten", 9, "", std::make_error_code(std::errc::file_too_large)},
      {"empty", 0, "", {}},
      {"link", 100, "0123456789", {}},
      {"folder", 100, "", std::make_error_code(std::errc::is_a_directory)},
      {"fifo", 100, "", tk::not_a_regular_file()},
      {"missing", 100, "", std::make_error_code(std::errc::no_such_file_or_directory)},
      {"dangling", 100, "", std::make_error_code(std::errc::no_such_file_or_directory)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " within " + std::to_string(c.limit));
    std::error_code ec;
    EXPECT_EQ(tk::read_regular_file(root + "/" + c.name, ec, c.limit), c.bytes);
    EXPECT_EQ(ec, c.error) << ec.message();
    const std::optional<std::string> whole = tk::read_regular_file(root + "/" + c.name, c.limit);
    // "(none)" keeps an absent result apart from an empty one: the file "empty" gives a present,
    // empty string even within 0, while "folder" gives no string at all.
    EXPECT_EQ(whole.value_or("(none)"), c.error ? "(none)" : c.bytes);
  }
}

}  // namespace
