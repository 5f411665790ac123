#pragma once
// Replacing a file as a whole, or making a new one: the new contents go to a temporary file beside
// the target, which takes the target's place only once it is complete. A failure at any step
// leaves the target as it was and no temporary file behind. The rename is no way around a file's
// protection: a regular file the user may not write, or that has no write permission for anyone,
// is never replaced, also by root. Nor is a FIFO, a socket or a device.

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace tk {

class StagedFile {
 public:
  enum class Links {
    follow,   // a symbolic link is replaced through: the file it points to gets the new contents
    replace,  // a symbolic link at the target's name is replaced by the new file, never written through
  };
  // What may stand at the target's name.
  enum class Existing {
    replace,  // a regular file (or a link, as `Links` says), which the new file replaces
    keep,     // nothing, not even a link: whatever stands there is kept, and the target is not made
              // ("File exists"), also when it came to stand there while the file was written
  };
  // Whether the file and its name are flushed to the disk before commit() returns: a file that
  // is checked when read and made again when damaged, or that lives only for a while, spares it.
  enum class Sync { to_disk, not_needed };
  // `new_file_mode` is the mode a new target is made with (less the umask); a replaced regular
  // file keeps its own. A target that must be new is never followed through a link.
  explicit StagedFile(const std::filesystem::path& target, Links links = Links::follow, mode_t new_file_mode = 0666,
                      Existing existing = Existing::replace, Sync sync = Sync::to_disk);
  // The target `name`, a plain name, in the directory that `directory` holds open, however that
  // directory is named meanwhile: it is reached only through the descriptor (which is not taken
  // over). A link at the name is replaced, never followed.
  StagedFile(int directory, const std::string& name, mode_t new_file_mode, Existing existing, Sync sync);
  // Removes the temporary file unless it has been committed.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Creates the temporary file in the target's directory; an existing target lends it its
  // permissions. Fails at once when the target is a directory, a FIFO, a socket or a device ("Not
  // a regular file"), or a regular file that may not be written (the system's reason, such as
  // "Permission denied"); for a target that must be new, when anything stands at its name.
  std::error_code create();
  // Appends to the temporary file.
  std::error_code write(std::string_view bytes);
  // The temporary file, open for writing, for writers of their own; -1 before create().
  int fd() const { return fd_; }
  // Flushes the temporary file to the disk and closes it: what can fail for want of room has then
  // failed. Once is enough; commit() does it when it has not been done.
  std::error_code finish();
  // Whether the target may still be replaced, as create() asks it: something may have come to
  // stand at the name since, or the file there may have been write-protected.
  std::error_code replaceable() const;
  // Finishes the temporary file and moves it over the target, which must still be replaceable;
  // the move itself is then flushed to the disk too. A target that must be new takes the name
  // only while it is free: the move never replaces what came to stand there.
  std::error_code commit();

  const std::filesystem::path& target() const { return target_; }

 private:
  std::error_code fail(std::error_code ec);
  void discard();
  // Why the target may not be replaced; `old` and `exists` say what stands at its name.
  std::error_code target_in_the_way(struct stat& old, bool& exists) const;
  // Moves the temporary file to the target's name.
  std::error_code move_into_place() const;

  std::filesystem::path target_;
  Links links_;
  mode_t new_file_mode_;
  Existing existing_;
  Sync sync_;
  // The directory given open, -1 for one named by the target's path.
  int given_directory_ = -1;
  // The target's directory, held open so that the temporary file and the rename are named
  // relative to it: a name beside the target fits wherever the target's own name fits.
  int dir_fd_ = -1;
  std::string temp_name_;
  int fd_ = -1;
};

}  // namespace tk
