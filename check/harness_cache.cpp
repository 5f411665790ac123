#include "check/harness_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "toolkit/system/dos_services.h"
#include "toolkit/system/new_file.h"
#include "toolkit/system/regular_file.h"
#include "toolkit/system/staged_file.h"

namespace fs = std::filesystem;

namespace check {
namespace {

// An entry is a header line, then records of a name, a blank, a size and a newline, followed by
// that many bytes: first the key, then the files; last the hash of everything before it.
constexpr std::string_view kHeader = "quill check harness 1\n";
constexpr std::string_view kKeyRecord = "key";
constexpr std::string_view kHashLine = "hash ";
// The hash line: its word, 16 hexadecimal digits and a newline.
constexpr std::size_t kHashLineSize = kHashLine.size() + 16 + 1;
// Far more than the harness takes: anything larger is no entry.
constexpr std::size_t kLargestEntry = 64 << 20;

// FNV-1a over 64-bit words, the last one filled with zeros, then the length: quick, and a change
// of a single word always changes it, which is enough to tell a source that changed or an entry
// that was damaged. It is no proof of origin: that nobody else writes the cache is the
// directory's owner and mode.
std::uint64_t content_hash(std::string_view bytes) {
  constexpr std::uint64_t kPrime = 0x100000001b3u;
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (std::size_t at = 0; at < bytes.size(); at += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, std::min(sizeof word, bytes.size() - at));
    hash = (hash ^ word) * kPrime;
  }
  return (hash ^ bytes.size()) * kPrime;
}

std::string hex(std::uint64_t value) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
  return digits;
}

// A name the entry may hold: a plain file name of the directory it is unpacked into.
bool plain_name(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (const char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
  return true;
}

void append_record(std::string& entry, std::string_view name, std::string_view bytes) {
  entry.append(name).append(" ").append(std::to_string(bytes.size())).append("\n").append(bytes);
}

struct Record {
  std::string_view name;
  std::string_view bytes;
};

// The records of an entry whose hash is right; none for anything else.
std::optional<std::vector<Record>> records_of(std::string_view entry) {
  if (entry.size() < kHeader.size() + kHashLineSize || !entry.starts_with(kHeader)) return std::nullopt;
  const std::string_view body = entry.substr(0, entry.size() - kHashLineSize);
  const std::string_view hash_line = entry.substr(body.size());
  if (hash_line != std::string(kHashLine) + hex(content_hash(body)) + "\n") return std::nullopt;
  std::vector<Record> records;
  for (std::string_view rest = body.substr(kHeader.size()); !rest.empty();) {
    const std::size_t blank = rest.find(' '), end = rest.find('\n');
    if (blank == std::string_view::npos || end == std::string_view::npos || blank > end) return std::nullopt;
    const std::string_view size_text = rest.substr(blank + 1, end - blank - 1);
    std::size_t size = 0;
    for (const char c : size_text) {
      if (c < '0' || c > '9' || size > rest.size()) return std::nullopt;
      size = size * 10 + static_cast<std::size_t>(c - '0');
    }
    if (size_text.empty() || size > rest.size() - end - 1) return std::nullopt;
    records.push_back({rest.substr(0, blank), rest.substr(end + 1, size)});
    rest.remove_prefix(end + 1 + size);
  }
  return records;
}

// The directory named by an environment variable, when it is set and not empty.
std::optional<fs::path> from_environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return fs::path(value);
}

bool owned_by_this_user(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
}

// The directory `name` in `parent`, open, made when missing (mode 0700, set after making it, so
// that a set-group-ID parent leaves it the same) where `parent` is the user's own; -1 when it
// cannot be opened or made. `last`: a link at the name is not followed.
int open_or_make(int parent, const std::string& name, bool last) {
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (last ? O_NOFOLLOW : 0);
  const int fd = ::openat(parent, name.c_str(), flags);
  if (fd >= 0 || tk::last_system_error() != std::errc::no_such_file_or_directory || !owned_by_this_user(parent))
    return fd;
  if (::mkdirat(parent, name.c_str(), 0700) != 0)
    return tk::last_system_error() == std::errc::file_exists ? ::openat(parent, name.c_str(), flags) : -1;
  const int made = ::openat(parent, name.c_str(), flags | O_NOFOLLOW);
  if (made >= 0 && owned_by_this_user(made)) ::fchmod(made, 0700);
  return made;
}

// A temporary file of a new entry whose check was ended before it could remove it: ".qb-", eight
// letters and digits, ".tmp", as StagedFile names them.
bool left_temporary(std::string_view name) {
  return name.size() == 16 && name.starts_with(".qb-") && name.ends_with(".tmp");
}

// Removes what checks that were ended by force left, once no check could still be writing it.
void remove_left_temporaries(int directory) {
  constexpr auto kOldEnough = std::chrono::minutes(1);
  const int fd = ::fcntl(directory, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return;
  DIR* entries = ::fdopendir(fd);
  if (entries == nullptr) {
    ::close(fd);
    return;
  }
  const auto now = std::chrono::system_clock::now();
  while (const dirent* e = ::readdir(entries)) {
    struct stat st {};
    if (!left_temporary(e->d_name) || ::fstatat(directory, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
      continue;
    const auto changed = std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec);
    if (now - changed > kOldEnough) ::unlinkat(directory, e->d_name, 0);
  }
  ::closedir(entries);
}

std::mutex failure_mutex;
std::optional<std::string> first_failure;

void note_failure(const std::string& directory, const std::error_code& ec) {
  const std::lock_guard lock(failure_mutex);
  if (!first_failure)
    first_failure =
        "the check's cache " + directory + " cannot be written (" + ec.message() + "): each check compiles it all";
}

}  // namespace

CacheDirectory::CacheDirectory(int fd, std::string path)
    : fd_(std::make_shared<tk::FileDescriptor>(fd)), path_(std::move(path)) {}

std::optional<CacheDirectory> CacheDirectory::open() {
  fs::path base;
  if (const auto cache_home = from_environment("XDG_CACHE_HOME"))
    base = *cache_home;
  else if (const auto home = from_environment("HOME"))
    base = *home / ".cache";
  else
    return std::nullopt;
  if (!base.is_absolute()) return std::nullopt;
  const fs::path dir = (base / "quill").lexically_normal();
  // From the root down, each directory opened in the one before.
  auto at = std::make_unique<tk::FileDescriptor>(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  std::vector<std::string> names;
  for (const fs::path& part : dir.relative_path())
    if (!part.empty()) names.push_back(part.string());
  for (std::size_t i = 0; i < names.size() && at->fd() >= 0; ++i)
    at = std::make_unique<tk::FileDescriptor>(open_or_make(at->fd(), names[i], i + 1 == names.size()));
  if (at->fd() < 0) return std::nullopt;
  // The directory's own mode and owner, on the descriptor that everything is reached by.
  struct stat st {};
  if (::fstat(at->fd(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & 07777) != 0700)
    return std::nullopt;
  remove_left_temporaries(at->fd());
  const int fd = ::fcntl(at->fd(), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  return CacheDirectory(fd, dir.string());
}

std::optional<std::string> harness_key(const std::string& compiler, const std::optional<std::string>& configuration,
                                       const HarnessFiles& files) {
  std::string key = "compiler " + compiler + "\n";
  if (configuration) {
    const std::optional<std::string> text = tk::read_regular_file(*configuration, kLargestEntry);
    if (!text) return std::nullopt;
    key += "configuration " + *configuration + " " + hex(content_hash(*text)) + "\n";
  }
  key += "options";
  for (const std::string& option : harness_code_options()) key += " " + option;
  key += "\n";
  for (const std::string& source : harness_source_paths(files)) {
    const std::optional<std::string> text = tk::read_regular_file(source, kLargestEntry);
    if (!text) return std::nullopt;
    key += fs::path(source).filename().string() + " " + hex(content_hash(*text)) + "\n";
  }
  return key;
}

HarnessCache::HarnessCache(CacheDirectory directory, const HarnessFiles& files, std::string key)
    : directory_(std::move(directory)),
      name_("harness-" + hex(content_hash(files.check_dir + "\n" + files.testkit_dir))),
      key_(std::move(key)) {}

bool HarnessCache::unpack(const std::string& dir) const {
  const std::optional<std::string> entry = tk::read_regular_file(directory_.fd(), name_, kLargestEntry);
  return entry && unpack(*entry, dir);
}

bool HarnessCache::unpack(std::string_view entry, const std::string& dir) const {
  const std::optional<std::vector<Record>> records = records_of(entry);
  if (!records || records->size() < 2 || records->front().name != kKeyRecord || records->front().bytes != key_)
    return false;
  // The private directory lives only for the check: nothing of it need reach the disk.
  for (auto record = records->begin() + 1; record != records->end(); ++record)
    if (!plain_name(record->name) || tk::write_new_file(dir + "/" + std::string(record->name), record->bytes, 0600,
                                                        tk::StagedFile::Sync::not_needed))
      return false;
  return true;
}

std::optional<std::string> HarnessCache::entry_of(const std::string& dir, const std::vector<std::string>& names) const {
  std::string entry(kHeader);
  append_record(entry, kKeyRecord, key_);
  for (const std::string& name : names) {
    const std::optional<std::string> bytes = tk::read_regular_file(dir + "/" + name, kLargestEntry);
    if (!bytes || !plain_name(name)) return std::nullopt;
    append_record(entry, name, *bytes);
  }
  entry += std::string(kHashLine) + hex(content_hash(entry)) + "\n";
  return entry;
}

void HarnessCache::store(std::string_view entry) const {
  // An entry is checked by its hash whenever it is read and built again when damaged: it need
  // not be on the disk before the check goes on.
  tk::StagedFile staged(directory_.fd(), name_, 0600, tk::StagedFile::Existing::replace,
                        tk::StagedFile::Sync::not_needed);
  std::error_code ec = staged.create();
  if (ec) {
    // What stands in the entry's place and cannot be replaced (a file without write permission,
    // an empty directory) is no entry: it goes.
    if (::unlinkat(directory_.fd(), name_.c_str(), 0) != 0) ::unlinkat(directory_.fd(), name_.c_str(), AT_REMOVEDIR);
    ec = staged.create();
  }
  if (!ec) ec = staged.write(entry);
  if (!ec) ec = staged.commit();
  if (ec) note_failure(directory_.path(), ec);
}

std::optional<std::string> harness_cache_failure() {
  const std::lock_guard lock(failure_mutex);
  return first_failure;
}

}  // namespace check
