/*
 * Builds the short texts a question bank needs: summaries, category paths and plain decimal
 * numbers. The functions share no state and can be called in any order. Only the number writer has
 * several steps: it takes digits and exponent from scientific notation, then places the decimal
 * point itself.
 */
#include "export/question_bank.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

namespace exporting {

std::string bank_summary(const QuestionBank& bank) {
  const std::size_t count = bank.questions.size();
  return std::to_string(count) + (count == 1 ? " drawn version" : " drawn versions") + ", seed " +
         std::to_string(bank.seed);
}

std::string test_summary(const std::vector<QuestionBank>& banks) {
  std::string summary = std::to_string(banks.size()) + " questions";
  if (!banks.empty()) summary += ", seed " + std::to_string(banks.front().seed);
  return summary;
}

std::string category_path(std::initializer_list<std::string> names) {
  std::string path = "$course$/top";
  for (const std::string& name : names) path += "/" + name;
  return path;
}

std::string bank_number(double value) {
  constexpr int kSignificant = 15;
  // The digits and the exponent of the value rounded to 15 significant digits: d.ddddddddddddddde±x.
  char buffer[64];
  // The precision counts digits after the point, hence one less than kSignificant.
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, kSignificant - 1);
  if (ec != std::errc{}) return {};
  const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t e = scientific.find('e');
  const bool negative = scientific.front() == '-';
  std::string digits;
  for (char c : scientific.substr(0, e))
    if (c >= '0' && c <= '9') digits += c;
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // Zero returns before the sign is applied, so -0.0 gives 0.
  if (digits == "0") return "0";

  std::string text;
  // 0.000000125 has digits 125 and exponent -7, so six zeros follow the point.
  if (exponent < 0) {
    text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    // 1e20 has digits 1 and whole 21, so 20 zeros are appended; 1.75 has whole 1 and splits after
    // its first digit.
    if (digits.size() <= whole) {
      text = digits + std::string(whole - digits.size(), '0');
    } else {
      text = digits.substr(0, whole) + "." + digits.substr(whole);
    }
  }
  return negative ? "-" + text : text;
}

}  // namespace exporting
