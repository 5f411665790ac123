#pragma once
// A directory of this program's own in the system's temporary directory, readable by its owner
// only, removed with everything in it when the object goes.

#include <filesystem>
#include <string>
#include <system_error>

namespace tk {

// Makes the directory and every missing parent readable by the user alone (mode 0700); what
// already stands is left as it is.
void make_private_directories(const std::filesystem::path& dir);

class PrivateDir {
 public:
  // Made in $TMPDIR when that is set (a relative one taken from the current directory), else in
  // /tmp; `prefix` begins its name.
  explicit PrivateDir(const std::string& prefix);
  ~PrivateDir();
  PrivateDir(const PrivateDir&) = delete;
  PrivateDir& operator=(const PrivateDir&) = delete;

  // Why the directory could not be made; no error when it stands.
  const std::error_code& error() const { return error_; }
  // Its path, absolute, without a closing separator; empty when it could not be made.
  const std::string& path() const { return path_; }
  // The directory it is made in, absolute.
  const std::string& base() const { return base_; }
  // The path of `name` inside it.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string base_;
  std::string path_;
  std::error_code error_;
};

}  // namespace tk
