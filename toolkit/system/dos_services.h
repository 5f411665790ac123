#pragma once
// The operating system services the programs need, in the terms they were written for: the
// current directory as a string, changing it, finding and erasing files, and the DOS numbers of
// system errors.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tk {

// The current directory as the system reports it: no closing separator except for the root.
// None when it is gone (removed while the program was in it).
std::optional<std::string> working_directory();
// The same, with the root standing in for a directory that is gone.
std::string current_directory();

// Finds the directory a typed path names (its bytes on disk, disk_names.h). A component that
// does not exist as typed matches an existing directory whose name differs only in case (É and
// é included), so paths typed in upper case still work.
// A relative path names nothing while the current directory is gone.
std::optional<std::string> resolve_directory(const std::string& typed);

// Makes the typed directory the current one; false when it does not exist or cannot be entered.
bool change_directory(const std::string& typed);

// Makes `path`, as it stands, the current directory; the system's reason when it cannot be entered.
std::error_code set_working_directory(const std::string& path);

// Erases a file, as DOS erases: a directory is never removed. The system's reason on failure.
std::error_code erase_file(const std::string& path);

// What stands at a name, readable or not. A symbolic link is followed: `kind` is what it leads
// to, nothing for a link that leads nowhere, which still takes the name.
struct NameUse {
  // file: a regular file; other: a FIFO, a socket, a device.
  enum class Kind { nothing, directory, file, other };
  using enum Kind;
  Kind kind = nothing;
  bool link = false;      // the name itself is a symbolic link
  std::error_code error;  // why the name leads to nothing
  // Nothing stands there, not even a link.
  bool free() const { return kind == nothing && !link; }
  // Something other than a directory stands there, also a link that leads nowhere: a new file
  // would take its place.
  bool taken() const { return !free() && kind != directory; }
};
NameUse name_use(const std::string& path);

// The name of the entry of `directory` that is `name` but for case (É and é included) and for
// which `wanted` holds, given its path; of several, the first in order, the same one every time.
// None when there is none.
std::optional<std::string> name_in_any_case(const std::filesystem::path& directory, std::string_view name,
                                            const std::function<bool(const std::filesystem::path&)>& wanted);

// True when `path` leads to something that is not a directory.
bool file_present(const std::string& path);

// A write past a file size limit (ulimit -f) fails with EFBIG, which every writer reports as it
// reports a full disk, and a staged file is removed as after any failure: SIGXFSZ, which would end
// the program at once and leave the file behind, is ignored. Each program sets it first, whatever
// it is asked to do; a child gets the signal's default back.
void take_file_size_limit_as_error();

// The directory the running program was started from.
std::string program_directory();

// Where a file is found: as named (relative to the current directory), in the running program's
// directory, then in the directories of PATH (separated by ':'); none when it is nowhere.
std::optional<std::string> EXISTONPATH(const std::string& name);

// The directories PATH names, in its order, separated by ':'; an empty entry stays empty (it
// names the current directory).
std::vector<std::string> path_directories();

// The error the last failing system call left in errno.
std::error_code last_system_error();

// Whether a failure was for want of room: a full disk, or the user's quota used up.
bool out_of_room(const std::error_code& failure);

// The DOS number of a failure, the one form in which the programs show it: 2 file not found,
// 3 path not found, 4 too many open files, 5 access denied, 8 not enough memory; a system error
// DOS had no number for keeps the system's. A refusal of the programs' own, such as a name that
// is no regular file, is 5, as DOS refused to open a device or a directory as a file. 0 for no
// failure.
int dos_error_number(const std::error_code& failure);

}  // namespace tk
