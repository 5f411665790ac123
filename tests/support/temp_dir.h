#pragma once
// A fresh directory for one test, made the current directory while the test runs.

#include <filesystem>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Makes a directory in here the current one and removes it, as another program may remove the
  // directory a program works in.
  void enter_removed_directory() const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace testing_support
