#pragma once
// A new version of a file, written beside it under a temporary name and moved over it only once
// it is complete and on the disk. Until then the old file stays as it was; a replacement that
// is never committed leaves nothing behind.

#include <string>

namespace tk {

class ReplacementFile {
 public:
  // Creates the temporary file in the directory of `target` (of the file a link points to).
  explicit ReplacementFile(const std::string& target);
  // Removes the temporary file unless it was committed.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // The temporary file, open for writing; -1 when it could not be created.
  int fd() const { return fd_; }
  // The system's error number of the step that failed; 0 while none has.
  int error() const { return error_; }

  // Flushes the new content to the disk, closes it and moves it over the target. False when any
  // step fails: the target is then untouched.
  bool commit();

 private:
  bool fail(int error);

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  int error_ = 0;
  bool committed_ = false;
};

}  // namespace tk
