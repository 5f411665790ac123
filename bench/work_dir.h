#pragma once
// A fresh directory for a benchmark's files, the current directory while it lives: in the
// system's temporary directory, where the tests keep theirs, or under QB_BENCH_DIR when that is
// set (a memory file system there shows the program's own costs against a bare memory copy).

#include <filesystem>

namespace bench {

class WorkDir {
 public:
  WorkDir();
  ~WorkDir();
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace bench
