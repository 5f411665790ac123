#pragma once
// The operating system services the programs need, in the terms they were written for: the
// current directory as a string, changing it, finding and erasing files, and the DOS numbers of
// system errors.

#include <optional>
#include <string>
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

// Erases a file, as DOS erases: a directory is never removed. The system's reason on failure.
std::error_code erase_file(const std::string& path);

// True when `path` names something that is not a directory and whose attributes can be read.
bool file_present(const std::string& path);

// What stands at a name, for the questions before replacing a file: nothing, a directory (also
// through a link), or anything else, whether it can be read or not.
enum class NameUse { free, directory, taken };
NameUse name_use(const std::string& path);

// The directory the running program was started from.
std::string program_directory();

// Where a file is found: as named (relative to the current directory), in the running program's
// directory, then in the directories of PATH (separated by ':'); none when it is nowhere.
std::optional<std::string> EXISTONPATH(const std::string& name);

// The directories PATH names, in its order, separated by ':'; an empty entry stays empty (it
// names the current directory).
std::vector<std::string> path_directories();

// The DOS number of a system error (errno): 2 file not found, 3 path not found, 4 too many open
// files, 5 access denied, 8 not enough memory; an error DOS had no number for keeps the system's.
int dos_error_number(int system_error);

}  // namespace tk
