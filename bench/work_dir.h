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

// While it lives, the check keeps its compiled harness (XDG_CACHE_HOME) in a fresh directory
// made where a WorkDir would be, never in the user's cache: the first check of a run builds it,
// as a teacher's first check does.
class OwnCheckCache {
 public:
  OwnCheckCache();
  ~OwnCheckCache();
  OwnCheckCache(const OwnCheckCache&) = delete;
  OwnCheckCache& operator=(const OwnCheckCache&) = delete;

 private:
  std::filesystem::path path_;
};

}  // namespace bench
