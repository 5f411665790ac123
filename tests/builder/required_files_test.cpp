// Finding the files a test build needs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "builder/required_files.h"
#include "tests/support/temp_dir.h"
#include "toolkit/system/dos_services.h"

namespace fs = std::filesystem;

namespace {

// The fixture lays out the places LOCATE_FILE looks in: a fresh current directory, a PATH whose
// first entry does not exist and whose second is tp, and, on request, a file beside the running
// program. The test fills them and compares both the result and the path handed back. PATH and the
// program's directory outlast a test, so the destructor restores the one and tidies the other.
class LocateFile : public ::testing::Test {
 protected:
  LocateFile() {
    const char* p = std::getenv("PATH");
    // Copied at once, because the text getenv points to may change with the setenv below.
    saved_path_ = p ? p : "";
    fs::create_directories(dir.path() / "tp");
    fs::create_directories(dir.path() / "here");
    ::setenv("PATH", ("/nonexistent:" + (dir.path() / "tp").string()).c_str(), 1);
    fs::current_path(dir.path() / "here");
  }
  ~LocateFile() override {
    ::setenv("PATH", saved_path_.c_str(), 1);
    // With an error code, remove does not throw out of the destructor.
    std::error_code ec;
    fs::remove(in_program_dir_, ec);
  }
  void make(const fs::path& p) { std::ofstream(p) << "x"; }
  // A file next to the running test program, removed again afterwards.
  std::string make_in_program_directory() {
    // The process id keeps test programs running side by side from sharing, and removing, one
    // file.
    const std::string name = "LOCATE" + std::to_string(::getpid()) + ".TPU";
    in_program_dir_ = fs::path(tk::program_directory()) / name;
    make(in_program_dir_);
    return name;
  }

  testing_support::TempDir dir;

 private:
  std::string saved_path_;
  fs::path in_program_dir_;
};

TEST_F(LocateFile, FindsFilesHereInItsOwnDirectoryAndAlongPath) {
  make(dir.path() / "here" / "TPC.EXE");
  make(dir.path() / "tp" / "TURBO.TPL");
  // The second TPC.EXE shows the order: the one in the current directory wins over PATH.
  make(dir.path() / "tp" / "TPC.EXE");
  // A directory bearing the sought name must not count as found.
  fs::create_directory(dir.path() / "here" / "BOX.TPU");
  const std::string own = make_in_program_directory();
  const struct {
    std::string sought;
    bool found;
    std::string path;
  } cases[] = {
      {"TPC.EXE", true, "TPC.EXE"},
      {"TURBO.TPL", true, (dir.path() / "tp" / "TURBO.TPL").string()},
      {own, true, (fs::path(tk::program_directory()) / own).string()},
      {"CALCX.TPU", false, "CALCX.TPU"},
      {"BOX.TPU", false, "BOX.TPU"},
  };
  for (const auto& c : cases) {
    // A failed search must still overwrite this, with the name as it was sought.
    std::string path = "unchanged?";
    EXPECT_EQ(KUTEST::LOCATE_FILE(c.sought, path), c.found) << c.sought;
    EXPECT_EQ(path, c.path) << c.sought;
  }
}

}  // namespace
