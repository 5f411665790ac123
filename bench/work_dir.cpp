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

}  // namespace

WorkDir::WorkDir() : previous_(fs::current_path()) {
  std::string pattern = (parent_directory() / "quill-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a directory for the benchmark");
  path_ = fs::canonical(pattern);
  fs::current_path(path_);
}

WorkDir::~WorkDir() {
  std::error_code ec;
  fs::current_path(previous_, ec);
  fs::remove_all(path_, ec);
}

}  // namespace bench
