#include "check/harness_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "toolkit/system/new_file.h"
#include "toolkit/system/private_dir.h"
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
// that was damaged (nobody else can write the cache).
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

}  // namespace

std::optional<fs::path> harness_cache_directory() {
  fs::path base;
  if (const auto cache_home = from_environment("XDG_CACHE_HOME"))
    base = *cache_home;
  else if (const auto home = from_environment("HOME"))
    base = *home / ".cache";
  else
    return std::nullopt;
  if (!base.is_absolute()) return std::nullopt;
  const fs::path dir = base / "quill";
  tk::make_private_directories(dir);
  // The directory's own mode and owner, not those of what a link leads to.
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & 07777) != 0700)
    return std::nullopt;
  return dir;
}

std::optional<std::string> harness_key(const std::string& compiler, const HarnessFiles& files) {
  std::string key = "compiler " + compiler + "\noptions";
  for (const std::string& option : harness_code_options()) key += " " + option;
  key += "\n";
  for (const std::string& source : harness_source_paths(files)) {
    const std::optional<std::string> text = tk::read_regular_file(source, kLargestEntry);
    if (!text) return std::nullopt;
    key += fs::path(source).filename().string() + " " + hex(content_hash(*text)) + "\n";
  }
  return key;
}

HarnessCache::HarnessCache(const fs::path& directory, const HarnessFiles& files, std::string key)
    : entry_(directory / ("harness-" + hex(content_hash(files.check_dir + "\n" + files.testkit_dir)))),
      key_(std::move(key)) {}

bool HarnessCache::unpack(const std::string& dir) const {
  const std::optional<std::string> entry = tk::read_regular_file(entry_.string(), kLargestEntry);
  if (!entry) return false;
  const std::optional<std::vector<Record>> records = records_of(*entry);
  if (!records || records->size() < 2 || records->front().name != kKeyRecord || records->front().bytes != key_)
    return false;
  for (auto record = records->begin() + 1; record != records->end(); ++record)
    if (!plain_name(record->name) || tk::write_new_file(dir + "/" + std::string(record->name), record->bytes, 0600))
      return false;
  return true;
}

void HarnessCache::store(const std::string& dir, const std::vector<std::string>& names) const {
  std::string entry(kHeader);
  append_record(entry, kKeyRecord, key_);
  for (const std::string& name : names) {
    const std::optional<std::string> bytes = tk::read_regular_file(dir + "/" + name, kLargestEntry);
    if (!bytes || !plain_name(name)) return;
    append_record(entry, name, *bytes);
  }
  entry += std::string(kHashLine) + hex(content_hash(entry)) + "\n";
  tk::StagedFile staged(entry_, tk::StagedFile::Links::replace, 0600);
  if (staged.create()) {
    // What stands in the entry's place and cannot be replaced (a file without write permission, a
    // directory) is no entry: it goes.
    std::error_code ignored;
    fs::remove_all(entry_, ignored);
    if (staged.create()) return;
  }
  if (!staged.write(entry)) staged.commit();
}

}  // namespace check
