/*
 * Searches a directory the DOS way, by mask and attributes, on top of the POSIX calls. The result
 * holds "..", then the other directories in reading order, then the matching files; the mask
 * applies to files alone. Failures come back as DOS error numbers in the result.
 */
#include "dir_entries.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "dos_services.h"

namespace tk {
namespace {

// DOS masks know only * and ?: the other characters fnmatch gives a meaning stand for themselves.
std::string fnmatch_pattern(std::string_view pattern) {
  std::string out;
  for (char c : pattern) {
    if (c == '[' || c == ']' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

bool stat_entry(const std::string& path, struct stat& st) {
  // Follows a symbolic link to its target; if that fails, the link itself is described, so a link
  // whose target is gone is still listed, as a file.
  return ::stat(path.c_str(), &st) == 0 || ::lstat(path.c_str(), &st) == 0;
}

DirEntry make_entry(const std::string& name, const struct stat& st) {
  const bool directory = S_ISDIR(st.st_mode);
  return DirEntry{name, directory, directory ? 0 : static_cast<std::uintmax_t>(st.st_size), st.st_mtime};
}

}  // namespace

bool mask_matches(std::string_view pattern, std::string_view name) {
  const std::string p = fnmatch_pattern(pattern);
  const std::string n(name);
  if (::fnmatch(p.c_str(), n.c_str(), FNM_CASEFOLD) == 0) return true;
  // A name without a dot is tried again with one at its end, so "*.*" matches "README" as DOS
  // would have it.
  return n.find('.') == std::string::npos && ::fnmatch(p.c_str(), (n + ".").c_str(), FNM_CASEFOLD) == 0;
}

DirSearch search_directory(const std::string& directory, std::string_view pattern, std::uint8_t attributes) {
  DirSearch found;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), ::closedir);
  if (!dir) {
    found.error = dos_error_number(errno);
    return found;
  }
  const std::string prefix = directory.ends_with('/') ? directory : directory + "/";
  const bool want_directories = (attributes & FADIRECTORY) != 0;
  const bool want_hidden = (attributes & FAHIDDEN) != 0;
  struct stat st {};
  if (want_directories && directory != "/" && stat_entry(prefix + "..", st))
    found.entries.push_back(make_entry("..", st));
  std::vector<DirEntry> files;
  for (;;) {
    // readdir returns null both at the end and on failure; only errno, cleared before each call,
    // tells them apart.
    errno = 0;
    const dirent* d = ::readdir(dir.get());
    if (d == nullptr) {
      if (errno != 0) found.error = dos_error_number(errno);
      break;
    }
    const std::string name = d->d_name;
    // ".." was added before the loop, and an entry that vanished since it was read is passed over.
    if (name == "." || name == ".." || !stat_entry(prefix + name, st)) continue;
    const bool hidden = name.front() == '.';
    if (S_ISDIR(st.st_mode)) {
      if (want_directories && (want_hidden || !hidden)) found.entries.push_back(make_entry(name, st));
    } else if (mask_matches(pattern, name)) {
      if (want_hidden || !hidden)
        files.push_back(make_entry(name, st));
      else
        ++found.unlisted;
    }
  }
  found.files = files.size();
  found.entries.insert(found.entries.end(), files.begin(), files.end());
  return found;
}

}  // namespace tk
