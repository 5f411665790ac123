#include "results/student_log.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "toolkit/system/string_helpers.h"

namespace results {
namespace {

constexpr std::string_view kUnitLine = "question unit = ";
constexpr std::string_view kNameLine = "student name = ";
constexpr std::string_view kSavedLine = "saved value = ";
constexpr std::string_view kReplyLine = "student answer = ";
constexpr std::string_view kIs = " = ";

bool is_identifier(std::string_view name) {
  if (name.empty() || tk::is_ascii_digit(name.front())) return false;
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// The name of a NAME = value line; none for a line of another form.
std::optional<std::string_view> name_of(std::string_view line) {
  const auto is = line.find(kIs);
  if (is == std::string_view::npos || !is_identifier(line.substr(0, is))) return std::nullopt;
  return line.substr(0, is);
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Reads the records of a log's lines, from the first, into a StudentLog.
class LogReader {
 public:
  explicit LogReader(std::string_view text) : lines_(lines_of(text)) {}

  StudentLog read() {
    std::size_t stray = 0;  // lines that are no record, before the one at `at_`
    while (at_ < lines_.size()) {
      if (!is_time_stamp(lines_[at_])) {
        ++stray;
        ++at_;
        continue;
      }
      if (stray != 0) skip(at_ - stray, at_, "lines that are no record");
      stray = 0;
      read_record();
    }
    if (stray != 0) skip(at_ - stray, at_, "lines that are no record");
    return std::move(log_);
  }

 private:
  // Why a record could not be read; the lines up to the next record are left out.
  enum class Fault { none, cut_short, not_as_written };

  bool ends_here(std::size_t i) const { return i >= lines_.size() || is_time_stamp(lines_[i]); }

  // The line at `i` when it begins with `prefix`: what follows it.
  std::optional<std::string_view> tagged(std::size_t i, std::string_view prefix) const {
    if (i >= lines_.size() || !lines_[i].starts_with(prefix)) return std::nullopt;
    return lines_[i].substr(prefix.size());
  }

  void read_record() {
    const std::size_t start = at_;
    LogRecord record;
    record.line = start + 1;
    record.time_stamp = lines_[start];
    const Fault fault = fill(record);
    if (fault == Fault::none) {
      log_.records.push_back(std::move(record));
      return;
    }
    // A fault at a line of its own goes on to the next record.
    at_ = std::max(at_, start + 1);
    while (!ends_here(at_)) ++at_;
    skip(start, at_, fault == Fault::cut_short ? "a record cut short" : "a record not as the test program writes it");
  }

  Fault fault_at(std::size_t i) const { return ends_here(i) ? Fault::cut_short : Fault::not_as_written; }

  Fault fill(LogRecord& record) {
    std::size_t i = at_ + 1;
    if (ends_here(i)) return Fault::cut_short;
    record.text = lines_[i++];
    for (; i < lines_.size(); ++i) {
      const auto name = name_of(lines_[i]);
      if (!name) break;
      const auto value = pascal_number(lines_[i].substr(name->size() + kIs.size()));
      if (!value) break;
      record.traced.push_back({std::string(*name), *value});
    }
    const auto unit = tagged(i, kUnitLine);
    if (!unit) return fault_at(i);
    record.unit = *unit;
    const auto student = tagged(++i, kNameLine);
    if (!student) return fault_at(i);
    record.student = *student;
    for (++i; const auto saved = tagged(i, kSavedLine); ++i) record.saved.emplace_back(*saved);
    const auto reply = tagged(i, kReplyLine);
    if (!reply) return fault_at(i);
    record.reply = *reply;
    if (!record.reply.empty() && !pascal_number(record.reply)) return Fault::not_as_written;
    ++i;
    if (i < lines_.size() && (lines_[i] == "right" || lines_[i] == "wrong")) {
      record.right = lines_[i] == "right";
    } else {
      return fault_at(i);
    }
    // The debug lines, one for each traced value; a log that ends among them lost nothing the
    // record needs.
    ++i;
    for (std::size_t d = 0; d < record.traced.size() && !ends_here(i) && name_of(lines_[i]); ++d) ++i;
    at_ = i;
    return Fault::none;
  }

  // Lines `first` to before `end`, from 0, left out.
  void skip(std::size_t first, std::size_t end, const char* why) {
    log_.skipped.push_back({first + 1, end, why});
  }

  std::vector<std::string_view> lines_;
  std::size_t at_ = 0;
  StudentLog log_;
};

}  // namespace

StudentLog read_student_log(std::string_view text) { return LogReader(text).read(); }

std::optional<double> LogRecord::reply_value() const { return reply.empty() ? std::nullopt : pascal_number(reply); }

std::optional<double> LogRecord::answer() const {
  for (auto t = traced.rbegin(); t != traced.rend(); ++t)
    if (t->name == "answer") return t->value;
  return std::nullopt;
}

bool is_time_stamp(std::string_view line) {
  static constexpr std::string_view kForm = "0000-00-00 00:00:00";
  if (line.size() != kForm.size()) return false;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (kForm[i] == '0' ? !tk::is_ascii_digit(line[i]) : line[i] != kForm[i]) return false;
  return true;
}

std::optional<double> pascal_number(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::string_view number = text;
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) number.remove_prefix(1);
  // Digits, a fraction and an exponent, each part where Pascal allows it; nothing else.
  std::size_t i = 0, digits = 0;
  while (i < number.size() && tk::is_ascii_digit(number[i])) ++i, ++digits;
  if (i < number.size() && number[i] == '.')
    for (++i; i < number.size() && tk::is_ascii_digit(number[i]); ++i) ++digits;
  if (digits == 0) return std::nullopt;
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
    const std::size_t exponent = i;
    while (i < number.size() && tk::is_ascii_digit(number[i])) ++i;
    if (i == exponent) return std::nullopt;
  }
  if (i != number.size()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return text.front() == '-' ? -value : value;
}

}  // namespace results
