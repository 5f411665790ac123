#pragma once
// Replacing a file as a whole: the new contents go to a temporary file beside the target, which
// takes the target's place only once it is complete. A failure at any step leaves the target as
// it was and no temporary file behind.

#include <filesystem>
#include <string_view>
#include <system_error>

namespace tk {

class StagedFile {
 public:
  // A symbolic link is replaced through: the file it points to gets the new contents.
  explicit StagedFile(const std::filesystem::path& target);
  // Removes the temporary file unless it has been committed.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Creates the temporary file in the target's directory; an existing target lends it its
  // permissions. Fails at once when the target is a directory.
  std::error_code create();
  // Appends to the temporary file.
  std::error_code write(std::string_view bytes);
  // The temporary file, open for writing, for writers of their own; -1 before create().
  int fd() const { return fd_; }
  // Flushes the temporary file to the disk, closes it and moves it over the target; the move itself
  // is then flushed to the disk too.
  std::error_code commit();

  const std::filesystem::path& target() const { return target_; }

 private:
  std::error_code fail(std::error_code ec);
  void discard();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
};

}  // namespace tk
