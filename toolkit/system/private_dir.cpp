#include "toolkit/system/private_dir.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "toolkit/system/dos_services.h"

namespace tk {

PrivateDir::PrivateDir(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp && *tmp ? tmp : "/tmp";
  if (base.back() != '/') base += '/';
  std::string name = base + prefix + "XXXXXX";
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
