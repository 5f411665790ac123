/*
 * Makes directories of their own for benchmark runs and takes them away again; both classes get
 * theirs from fresh_directory() and remove it in the destructor.
 */
#include "work_dir.h"

#include <stdlib.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace bench {
namespace {

fs::path parent_directory() {
  if (const char* chosen = std::getenv("QB_BENCH_DIR"); chosen != nullptr && *chosen != '\0') return chosen;
  return fs::temp_directory_path();
}

fs::path fresh_directory() {
  std::string pattern = (parent_directory() / "quill-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a directory for the benchmark");
  // mkdtemp has put the real name into pattern; made absolute, it still holds after the current
  // directory changes.
  return fs::canonical(pattern);
}

}  // namespace

WorkDir::WorkDir() : path_(fresh_directory()), previous_(fs::current_path()) { fs::current_path(path_); }

WorkDir::~WorkDir() {
  std::error_code ec;
  // Steps out before removing; the error_code forms keep a file system error from throwing out of
  // the destructor.
  fs::current_path(previous_, ec);
  fs::remove_all(path_, ec);
}

OwnCheckCache::OwnCheckCache() : path_(fresh_directory()) { ::setenv("XDG_CACHE_HOME", path_.c_str(), 1); }

OwnCheckCache::~OwnCheckCache() {
  ::unsetenv("XDG_CACHE_HOME");
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace bench
