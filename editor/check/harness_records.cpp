/*
 * Reads the text the check harness writes back into draws. Each draw opens with a D line carrying
 * its number and seed, goes on with tagged lines that read_line stores, and closes with a line
 * holding a single dot. One malformed line rejects the whole text, so a caller never gets part of
 * the draws.
 */
#include "editor/check/harness_records.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace KUPROCS {
namespace {

// Splits at every single blank and keeps empty fields, so "Q " gives "Q" and "", an empty
// question. There is at least one field, which lets read_line look at f[0] unchecked. The views
// point into the caller's text.
std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const auto blank = line.find(' ');
    fields.push_back(line.substr(0, blank));
    if (blank == std::string_view::npos) return fields;
    line.remove_prefix(blank + 1);
  }
}

template <class Number>
bool number(std::string_view field, Number& value, int base = 10) {
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value, base);
  // The whole field has to be used up, so "12x" is refused, as is a value too large for its type.
  return ec == std::errc() && end == field.data() + field.size() && !field.empty();
}

// Two digits make one byte: "4142" becomes "AB". An empty field is an empty text, not an error.
bool bytes(std::string_view hex, std::string& text) {
  if (hex.size() % 2 != 0) return false;
  text.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned byte = 0;
    if (!number(hex.substr(i, 2), byte, 16)) return false;
    text += static_cast<char>(byte);
  }
  return true;
}

bool bits(std::string_view hex, double& value) {
  std::uint64_t b = 0;
  // All sixteen digits are required, leading zeros included; 3FF0000000000000 is 1.0.
  if (hex.size() != 16 || !number(hex, b, 16)) return false;
  value = std::bit_cast<double>(b);
  return true;
}

// One line of a draw into `draw`; false when it is not a line the harness writes there.
bool read_line(const std::vector<std::string_view>& f, HarnessDraw& draw) {
  DrawnInstance& d = draw.instance;
  const std::string_view tag = f[0];
  if (tag == "F" && f.size() == 5) {
    d.failed = true;
    return bytes(f[1], d.error_class) && bytes(f[2], d.error) && bytes(f[3], draw.error_source) &&
           number(f[4], d.error_line);
  }
  // Once a draw has failed, no question, answer or variable line may follow.
  if (d.failed) return false;
  if (tag == "Q" && f.size() == 2) return bytes(f[1], d.question);
  if (tag == "A" && f.size() == 2) return bits(f[1], d.answer);
  if (tag == "W" && f.size() == 5) {
    DrawnWrongAnswer w;
    unsigned same = 0;
    // Checked before the new entry is stored, so the number can only mean an earlier wrong answer:
    // the third may name 0, 1 or 2.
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

// An empty text gives an empty list, not a failure, so the caller has to compare the number of
// draws with what it asked for.
std::optional<std::vector<HarnessDraw>> read_harness_records(std::string_view text) {
  std::vector<HarnessDraw> draws;
  std::optional<HarnessDraw> open;
  while (!text.empty()) {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // a record cut short
    const std::vector<std::string_view> f = fields_of(text.substr(0, end));
    text.remove_prefix(end + 1);
    if (!open) {
      HarnessDraw draw;
      // Draw numbers must run 1, 2, 3 without a gap, so a lost or repeated record is noticed.
      if (f.size() != 3 || f[0] != "D" || !number(f[1], draw.instance.draw) || !number(f[2], draw.instance.seed) ||
          draw.instance.draw != draws.size() + 1)
        return std::nullopt;
      open = std::move(draw);
    } else if (f.size() == 1 && f[0] == ".") {
      draws.push_back(std::move(*open));
      open.reset();
    } else if (!read_line(f, *open)) {
      return std::nullopt;
    }
  }
  if (open) return std::nullopt;
  return draws;
}

}  // namespace KUPROCS
