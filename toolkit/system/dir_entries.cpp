/*
 * Reads a directory in one pass and splits what it finds: subdirectories go straight into the
 * result, while files must pass the mask and are held back until the pass ends. Each name goes
 * through stat first, because the hidden rule and the branch taken both depend on whether it is a
 * directory.
 */
#include "toolkit/system/dir_entries.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "toolkit/system/disk_names.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/file_names.h"

namespace tk {
namespace {

// * and ? over CP437 characters; every other character stands for itself.
bool wildcard_matches(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      // After a mismatch the latest * swallows one more character and matching resumes behind it.
      // For *.C and A.B.C the dot first pairs with the one before B, C fails there, and the
      // retries go on to the second dot.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool stat_entry(const std::string& path, struct stat& st) {
  // stat describes a link's target; lstat steps in when the target cannot be reached, so a
  // dangling link is still found, as a file.
  return ::stat(path.c_str(), &st) == 0 || ::lstat(path.c_str(), &st) == 0;
}

DirEntry make_entry(const std::string& name, const struct stat& st) {
  const bool directory = S_ISDIR(st.st_mode);
  return DirEntry{name, directory, directory ? 0 : static_cast<std::uintmax_t>(st.st_size), st.st_mtime};
}

}  // namespace

bool mask_matches(std::string_view pattern, std::string_view name) {
  // Compared as the names are shown, so that ? stands for one character whatever its bytes on
  // disk, and É matches é.
  const std::string p = name_key(pattern), n = name_key(name);
  if (wildcard_matches(p, n)) return true;
  return n.find('.') == std::string::npos && wildcard_matches(p, n + ".");
}

bool hidden_entry(std::string_view name, bool directory) {
  return name.starts_with('.') && (directory || !only_extension(name));
}

DirSearch search_directory(const std::string& directory, std::string_view pattern, std::uint8_t attributes) {
  DirSearch found;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), ::closedir);
  if (!dir) {
    found.error = last_system_error();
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
    // readdir returns null both at the end and on failure, and only errno tells them apart. After
    // a failure the entries read so far are returned beside the error.
    errno = 0;
    const dirent* d = ::readdir(dir.get());
    if (d == nullptr) {
      if (errno != 0) found.error = last_system_error();
      break;
    }
    const std::string name = d->d_name;
    // A name that vanished since readdir gave it is skipped without an error.
    if (name == "." || name == ".." || !stat_entry(prefix + name, st)) continue;
    const bool hidden = hidden_entry(name, S_ISDIR(st.st_mode));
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
