#pragma once
// The question bank in GIFT, the text import format of learning platforms: one numerical
// question per drawn version.

#include <string>
#include <string_view>

#include "editor/export/question_bank.h"

namespace KUPROCS {

// The whole file, UTF-8, lines ended by LF.
std::string gift_text(const QuestionBank& bank);

// Text with each of GIFT's special characters (~ = # { } : and the backslash) behind a backslash,
// so that it reads back as the very text.
std::string gift_escaped(std::string_view text);

}  // namespace KUPROCS
