/*
 * Makes question item lists of set sizes and shapes, and moves library files to and from the disk
 * with plain stdio. Both writers fill a temporary file beside the target, commit it and then
 * rename it into place through the same helper. The item writer and reader share one record
 * layout, so a change to either must be made in both. The stored questions and their checks go
 * through the program's own functions instead.
 */
#include "questions.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "editor/check_command.h"
#include "question/library_writer.h"

namespace fs = std::filesystem;

namespace bench {
namespace {

// A record head starts with a nonzero byte and the end marker with a zero one, which is how
// read_items_plainly knows where to stop.
constexpr unsigned char kRecordHead[4] = {0xE8, 0x03, 0x00, 0x00};
constexpr unsigned char kEndMarker[4] = {0x00, 0x00, 0xFF, 0xFF};

// Each term's number is n plus the length so far, so neighbouring items get different text:
// text(5, 255) starts with Random(5)+Random(15)+. The last term is cut wherever the length falls.
std::string text(std::size_t n, std::size_t length) {
  std::string s;
  while (s.size() < length) s += "Random(" + std::to_string(n + s.size()) + ")+";
  s.resize(length);
  return s;
}

class PlainFile {
 public:
  PlainFile(const fs::path& p, const char* mode) : file_(std::fopen(p.c_str(), mode)) {
    if (file_ == nullptr) throw std::runtime_error("cannot open " + p.string());
  }
  ~PlainFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  PlainFile(const PlainFile&) = delete;
  PlainFile& operator=(const PlainFile&) = delete;
  std::FILE* get() const { return file_; }
  // Flushes the file to the disk and closes it.
  void commit() {
    std::fflush(file_);
    ::fsync(::fileno(file_));
    std::fclose(file_);
    // The null tells the destructor that the file is already closed, so it isn't closed twice.
    file_ = nullptr;
  }

 private:
  std::FILE* file_;
};

// The path dir/Q1.LIB gives dir/.Q1.LIB.tmp. Staying in the target's directory keeps the rename
// within one file system.
fs::path beside(const fs::path& target) { return target.parent_path() / ("." + target.filename().string() + ".tmp"); }

void replace(const fs::path& target) {
  fs::rename(beside(target), target);
  // A bare file name has an empty parent path, which open would refuse, so the current directory
  // is named instead.
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The length goes into a single byte ahead of the characters, so s may hold at most 255 of them.
// get_string reads the same form back.
void put_string(std::FILE* f, const std::string& s) {
  std::fputc(static_cast<int>(s.size()), f);
  std::fwrite(s.data(), 1, s.size(), f);
}

bool get_string(std::FILE* f, std::string& s) {
  const int length = std::fgetc(f);
  if (length == EOF) return false;
  s.resize(static_cast<std::size_t>(length));
  // An empty string counts as read, since reading nothing gives 0, which equals its size; a string
  // cut short by the end of the file doesn't.
  return std::fread(s.data(), 1, s.size(), f) == s.size();
}

}  // namespace

question::ItemList long_items(std::size_t count) {
  static constexpr char kKinds[] = {'I', 'R', 'S', 'E', 'Q'};
  question::ItemList items;
  // Comparing n + 1 with count avoids count - 1, which would wrap round to a huge number for a
  // count of 0. For 100, this makes 99 items and the answer below is the hundredth.
  for (std::size_t n = 0; n + 1 < count; ++n) items.APPEND({kKinds[n % 5], text(n, 255), text(n + 1, 255)});
  if (count > 0) items.APPEND({'A', text(count, 255), text(count + 1, 255)});
  return items;
}

question::ItemList number_variables(std::size_t count) {
  question::ItemList items;
  for (std::size_t n = 0; n < count; ++n) {
    const bool integer = n % 2 == 0;
    // The names run I_APPLES0, R_PRICE1, I_APPLES2 and so on. Every real is worked out from
    // I_APPLES0, the first item, so its formula refers to a variable already listed.
    items.APPEND({integer ? 'I' : 'R', (integer ? "I_APPLES" : "R_PRICE") + std::to_string(n),
                  integer ? "Random(10)+2" : "I_APPLES0*0.25"});
  }
  // R_PRICE1 is among the variables only when count is at least 2.
  items.APPEND({'A', "R_PRICE1", ""});
  return items;
}

std::vector<question::ItemList> nine_apples_questions() {
  std::vector<question::ItemList> questions;
  for (std::size_t q = 1; q <= 9; ++q) {
    question::ItemList items;
    // The prices run from 0.15 for q = 1 to 0.55 for q = 9, always with two decimals.
    const std::string price = "0." + std::to_string(10 + q * 5);
    for (const question::OPLINES& item :
         {question::OPLINES{'I', "I_APPLES", "Random(" + std::to_string(10 + q) + ")+2"},
          {'R', "R_TOTAL", "I_APPLES*" + price},
          {'Q', "' What do ' + A_I_APPLES + ' apples at " + price + " each cost, in the market of the town? '", ""},
          {'E', "I_APPLES", "That is the number of apples"},
          {'A', "R_TOTAL", ""}})
      items.APPEND(item);
    questions.push_back(std::move(items));
  }
  return questions;
}

std::vector<std::string> store_nine_apples_questions() {
  std::vector<std::string> files;
  const std::vector<question::ItemList> questions = nine_apples_questions();
  for (std::size_t q = 0; q < questions.size(); ++q) {
    files.push_back("Q" + std::to_string(q + 1) + ".LIB");
    if (!question::store_question(questions[q], files.back()).stored()) return {};
  }
  return files;
}

bool check_each_file(const std::vector<std::string>& files, const check::DrawSettings& settings, std::string& why) {
  bool clean = true;
  for (const std::string& file : files) {
    std::ostringstream out, err;
    // The check stands before && clean, so a file is still checked after an earlier one has
    // failed.
    clean = KUPROCS::check_library_file(file, settings, out, err) == KUPROCS::kCheckClean && clean;
    if (!clean && why.empty()) why = err.str() + out.str();
  }
  return clean;
}

std::string file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_plainly(const fs::path& target, std::string_view bytes) {
  PlainFile f(beside(target), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f.get());
  // The bytes must reach the disk before the rename, or a crash could leave the target's name on
  // an incomplete file.
  f.commit();
  replace(target);
}

void write_items_plainly(const fs::path& target, const question::ItemList& items) {
  PlainFile f(beside(target), "wb");
  for (const question::OPLINES& item : items) {
    std::fwrite(kRecordHead, 1, sizeof kRecordHead, f.get());
    std::fputc(static_cast<unsigned char>(item.KIND), f.get());
    put_string(f.get(), item.LINE);
    put_string(f.get(), item.LINE_2);
  }
  std::fwrite(kEndMarker, 1, sizeof kEndMarker, f.get());
  f.commit();
  replace(target);
}

std::vector<question::OPLINES> read_items_plainly(const fs::path& source) {
  PlainFile f(source, "rb");
  std::vector<question::OPLINES> items;
  for (unsigned char head[4]; std::fread(head, 1, sizeof head, f.get()) == sizeof head && head[0] != 0;) {
    question::OPLINES item;
    item.KIND = static_cast<char>(std::fgetc(f.get()));
    // A record cut short is dropped, and the items read before it are kept.
    if (!get_string(f.get(), item.LINE) || !get_string(f.get(), item.LINE_2)) break;
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace bench
