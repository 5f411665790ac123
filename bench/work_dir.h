#pragma once
// A fresh directory for a benchmark's files, the current directory while it lives. It lies in
// memory (/dev/shm) where the system has that, so that neither side of a comparison waits for a
// disk and the figures show what the program itself costs; QB_BENCH_DIR names another parent.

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
