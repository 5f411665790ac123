#include "paper/pdf/letters.h"

namespace paper::pdf {
namespace {

// Counted as spreadsheets count their columns, from `first`.
std::string letters_of(std::size_t number, char first) {
  std::string letters;
  for (; number > 0; number = (number - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>(first + (number - 1) % 26));
  return letters;
}

}  // namespace

std::string remark_letter(std::size_t number) { return letters_of(number, 'a'); }

std::string option_letter(std::size_t number) { return letters_of(number, 'A'); }

}  // namespace paper::pdf
