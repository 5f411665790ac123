/*
 * Wraps the system's directory, file and error services so that failures come back as values, not
 * exceptions. Most questions about a path go through name_use, which sorts what stands there;
 * resolving a typed directory, finding a file and the any-case search build on it. Failing calls
 * hand on errno as an error_code, which dos_error_number turns into the number shown.
 */
#include "toolkit/system/dos_services.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "toolkit/system/disk_names.h"
#include "toolkit/system/string_helpers.h"

namespace fs = std::filesystem;

namespace tk {

std::optional<std::string> working_directory() {
  std::error_code ec;
  const fs::path p = fs::current_path(ec);
  if (ec) return std::nullopt;
  return p.string();
}

std::string current_directory() { return working_directory().value_or("/"); }

std::optional<std::string> resolve_directory(const std::string& typed) {
  const fs::path p(typed);
  const std::optional<std::string> here = working_directory();
  if (!p.is_absolute() && !here) return std::nullopt;
  fs::path at = p.is_absolute() ? fs::path("/") : fs::path(*here);
  // Builds the result one component at a time, so each must exist as a directory before the next
  // is looked up in it. The exact spelling wins over one that differs in case.
  for (const fs::path& part : p.relative_path()) {
    const std::string name = part.string();
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      // Drops the last component by text: after a symbolic link, ".." leads back to the directory
      // holding the link, not to the parent of its target. At the root it stays at the root.
      at = at.parent_path();
      continue;
    }
    if (name_use((at / part).string()).kind == NameUse::directory) {
      at /= part;
    } else if (const auto child = name_in_any_case(
                   at, name, [](const fs::path& entry) { return name_use(entry.string()).kind == NameUse::directory; })) {
      at /= *child;
    } else {
      return std::nullopt;
    }
  }
  return at.string();
}

bool change_directory(const std::string& typed) {
  const auto dir = resolve_directory(typed);
  // An error_code is true when it holds an error, hence the negation.
  return dir && !set_working_directory(*dir);
}

std::error_code set_working_directory(const std::string& path) {
  if (::chdir(path.c_str()) != 0) return last_system_error();
  return {};
}

std::error_code erase_file(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return last_system_error();
  return {};
}

NameUse name_use(const std::string& path) {
  NameUse use;
  struct stat st {};
  // lstat sees the link itself; the stat below then replaces st with what it leads to. When that
  // second call fails, link stays true and kind nothing, which makes the name taken, not free.
  if (::lstat(path.c_str(), &st) != 0) {
    use.error = last_system_error();
    return use;
  }
  use.link = S_ISLNK(st.st_mode);
  if (use.link && ::stat(path.c_str(), &st) != 0) {
    use.error = last_system_error();
    return use;
  }
  use.kind = S_ISDIR(st.st_mode) ? NameUse::directory : S_ISREG(st.st_mode) ? NameUse::file : NameUse::other;
  return use;
}

std::optional<std::string> name_in_any_case(const fs::path& directory, std::string_view name,
                                            const std::function<bool(const fs::path&)>& wanted) {
  const std::string key = name_key(name);
  std::optional<std::string> first;
  std::error_code ec;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    // Entries come in no fixed order, so the smallest name by bytes is kept. wanted may have to
    // ask the disk and is therefore called last, only for a match that would replace the one held.
    // A directory that cannot be opened yields none.
    if (name_key(entry) == key && (!first || entry < *first) && wanted(it->path())) first = std::move(entry);
  }
  return first;
}

bool file_present(const std::string& path) {
  const NameUse::Kind kind = name_use(path).kind;
  return kind == NameUse::file || kind == NameUse::other;
}

void take_file_size_limit_as_error() { std::signal(SIGXFSZ, SIG_IGN); }

std::string program_directory() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? current_directory() : exe.parent_path().string();
}

std::optional<std::string> EXISTONPATH(const std::string& name) {
  // Presence alone decides at each place, not whether the file can be read or run; the first hit
  // ends the search.
  if (file_present(name)) return name;
  const std::string in_program_dir = ADDBACKSLASH(program_directory()) + name;
  if (file_present(in_program_dir)) return in_program_dir;
  for (const std::string& dir : path_directories()) {
    const std::string candidate = ADDBACKSLASH(dir.empty() ? "." : dir) + name;
    if (file_present(candidate)) return candidate;
  }
  return std::nullopt;
}

std::vector<std::string> path_directories() {
  const char* path = std::getenv("PATH");
  std::vector<std::string> dirs;
  for (std::string_view rest = path ? path : ""; !rest.empty();) {
    const auto colon = rest.find(':');
    dirs.emplace_back(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
  }
  return dirs;
}

// Must be called straight after the failing call, since a later library call may overwrite errno.
std::error_code last_system_error() { return {errno, std::generic_category()}; }

bool out_of_room(const std::error_code& failure) {
  // std::errc has no name for a used-up quota, so EDQUOT is compared as a generic condition.
  return failure == std::errc::no_space_on_device || failure == std::error_condition(EDQUOT, std::generic_category());
}

int dos_error_number(const std::error_code& failure) {
  if (!failure) return 0;
  // The system's own errors are errno values in either category.
  if (failure.category() != std::generic_category() && failure.category() != std::system_category()) return 5;
  switch (failure.value()) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;
    case ENOMEM: return 8;
    default: return failure.value();
  }
}

}  // namespace tk
