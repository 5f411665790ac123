#pragma once
// The letters a paper names things by: a question's remarks in the answer key, (a), (b) ..., and
// the options of a question offered as choices, A, B ...

#include <cstddef>
#include <string>

namespace paper::pdf {

// The letter of a question's remark `number` (from 1), as the key names it: a, b, ... z, aa, ab ...
std::string remark_letter(std::size_t number);

// The letter of option `number` (from 1) of a question offered as choices: A, B, ... Z, AA, AB ...
std::string option_letter(std::size_t number);

}  // namespace paper::pdf
