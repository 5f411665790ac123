#include "toolkit/system/private_dir.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "toolkit/system/dos_services.h"

namespace tk {

void make_private_directories(const std::filesystem::path& dir) {
  if (name_use(dir.string()).kind != NameUse::nothing || dir.empty() || dir == dir.parent_path()) return;
  make_private_directories(dir.parent_path());
  ::mkdir(dir.c_str(), 0700);
}

PrivateDir::PrivateDir(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  const std::filesystem::path given = tmp && *tmp ? tmp : "/tmp";
  std::error_code ec;
  // Absolute, so that its name stays right for a program run in another directory.
  const std::filesystem::path absolute = std::filesystem::absolute(given, ec);
  base_ = (ec ? given : absolute).lexically_normal().string();
  if (base_.size() > 1 && base_.back() == '/') base_.pop_back();
  std::string name = (base_ == "/" ? base_ : base_ + "/") + prefix + "XXXXXX";
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  // mkdtemp makes the directory with mode 0700, under a name no other process can have taken.
  if (::mkdtemp(buffer.data()) == nullptr)
    error_ = last_system_error();
  else
    path_ = buffer.data();
}

PrivateDir::~PrivateDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace tk
