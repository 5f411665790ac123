/*
 * Rebuilds draws from the text of a record file, line by line: a "D" line opens a draw, tagged
 * lines fill it, and a "." line closes it and adds it to the list. Each line is split at its
 * blanks, and small decoders turn the fields into numbers, texts and doubles, refusing a field
 * that is not wholly in form. One refused line makes the whole reading return nothing, whereas a
 * draw still open when the text runs out is left out without an error.
 */
#include "check/harness_records.h"

#include <bit>
#include <charconv>
#include <cstdint>

#include "toolkit/system/string_helpers.h"

namespace check {
namespace {

// The line's fields into `fields`, which one reading of records reuses for every line.
void fields_of(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  for (;;) {
    const auto blank = line.find(' ');
    // Empty fields are kept, so an empty text still holds its place: "Q  41" gives "Q", "" and
    // "41". Even an empty line gives one field, which is why f[0] can be read unchecked.
    fields.push_back(line.substr(0, blank));
    if (blank == std::string_view::npos) return;
    line.remove_prefix(blank + 1);
  }
}

template <class Number>
bool number(std::string_view field, Number& value, int base = 10) {
  // The whole field must be used up: "12x" is refused, as is a number too large for the type.
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value, base);
  return ec == std::errc() && end == field.data() + field.size() && !field.empty();
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool bytes(std::string_view hex, std::string& text) {
  if (hex.size() % 2 != 0) return false;
  text.resize(hex.size() / 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int high = hex_digit(hex[2 * i]), low = hex_digit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    // "4A" gives 4 * 16 + 10 = 74, the letter J.
    text[i] = static_cast<char>(high * 16 + low);
  }
  return true;
}

bool bits(std::string_view hex, double& value) {
  std::uint64_t b = 0;
  // Exactly sixteen digits, so that a shortened field is not taken for another number:
  // 3FF0000000000000 is 1.0.
  if (hex.size() != 16 || !number(hex, b, 16)) return false;
  value = std::bit_cast<double>(b);
  return true;
}

bool lines_from(const std::vector<std::string_view>& f, std::size_t start, std::vector<std::size_t>& lines) {
  for (std::size_t i = start; i < f.size(); ++i) {
    std::size_t line = 0;
    if (!number(f[i], line)) return false;
    lines.push_back(line);
  }
  return true;
}

bool read_question(const std::vector<std::string_view>& f, DrawnInstance& d) {
  std::string second;
  if (!bytes(f[1], d.question) || !bytes(f[2], second)) return false;
  // The test program's question and question2 are strings: each holds tk::kMaxString characters at most.
  d.text_cut = d.question.size() >= tk::kMaxString || second.size() >= tk::kMaxString;
  // Joined after the test above, which needs the length of each part by itself.
  d.question += second;
  return true;
}

// One line of a draw into `draw`; false when it is not a line the harness writes there.
bool read_line(const std::vector<std::string_view>& f, HarnessDraw& draw) {
  DrawnInstance& d = draw.instance;
  const std::string_view tag = f[0];
  if (tag == "F" && f.size() >= 5) {
    d.failed = true;
    return bytes(f[1], d.error_class) && bytes(f[2], d.error) && bytes(f[3], draw.error_source) &&
           number(f[4], d.error_line) && lines_from(f, 5, draw.call_lines);
  }
  if (tag == "H") {
    d.failed = true;
    draw.halted = true;
    return lines_from(f, 1, draw.call_lines);
  }
  // Once a draw has failed, a text, answer, wrong answer or saved value in it makes the records
  // unreadable.
  if (d.failed) return false;
  if (tag == "Q" && f.size() == 3) return read_question(f, d);
  if (tag == "A" && f.size() == 2 && !d.answer_set) {
    d.answer_set = true;
    return bits(f[1], d.answer);
  }
  if (tag == "W" && f.size() == 5) {
    DrawnWrongAnswer w;
    unsigned same = 0;
    // The number in f[3] can reach no further than the wrong answers already read: after two of
    // them 0 to 2 pass and 3 is refused.
    if (!bits(f[1], w.value) || !number(f[2], same) || same > 1 || !number(f[3], w.equals_wrong_answer) ||
        w.equals_wrong_answer > d.wrong_answers.size() || !bytes(f[4], w.remark))
      return false;
    w.equals_answer = same == 1;
    d.wrong_answers.push_back(std::move(w));
    return true;
  }
  if (tag == "V" && f.size() == 2) {
    std::string value;
    if (!bytes(f[1], value)) return false;
    draw.saved_values.push_back(std::move(value));
    return true;
  }
  return false;
}

}  // namespace

std::optional<HarnessRecords> read_harness_records(std::string_view text, std::size_t first) {
  HarnessRecords records;
  std::optional<HarnessDraw> open;
  std::vector<std::string_view> f;
  while (!text.empty()) {
    const auto end = text.find('\n');
    // The draw that was running when the harness ended, written as far as it was.
    if (end == std::string_view::npos) break;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    // A mark counts between draws alone; inside an open draw the same line goes to read_line,
    // which refuses it.
    if (!open && (line == "E" || line == "R")) {
      if (!text.empty()) return std::nullopt;
      records.end = line == "E" ? RecordsEnd::all_drawn : RecordsEnd::start_again;
      return records;
    }
    fields_of(line, f);
    if (!open) {
      HarnessDraw draw;
      // Draws must follow one another without a gap: with `first` 4 and two draws read, the next
      // must be draw 6.
      if (f.size() != 3 || f[0] != "D" || !number(f[1], draw.instance.draw) || !number(f[2], draw.instance.seed) ||
          draw.instance.draw != first + records.draws.size())
        return std::nullopt;
      open = std::move(draw);
    } else if (f.size() == 1 && f[0] == ".") {
      records.draws.push_back(std::move(*open));
      // Moving the draw out leaves the optional engaged; without the reset the next "D" line would
      // be read as part of this draw.
      open.reset();
    } else if (!read_line(f, *open)) {
      return std::nullopt;
    }
  }
  return records;
}

}  // namespace check
