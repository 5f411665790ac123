#pragma once
// The question bank in GIFT, the text import format of learning platforms: one numerical
// question per drawn version, or one multiple-choice question when the bank offers choices.

#include <string>
#include <string_view>
#include <vector>

#include "export/question_bank.h"

namespace exporting {

// The whole file, UTF-8, lines ended by LF: the versions in the category $course$/top/<name>.
std::string gift_text(const QuestionBank& bank);

// The whole file of a test of several questions: each question's versions in a category of its
// own under the test's, $course$/top/<test>/<name>.
std::string gift_text(const std::string& test, const std::vector<QuestionBank>& banks);

// Text with each of GIFT's special characters (~ = # { } : and the backslash) behind a backslash,
// so that it reads back as the very text.
std::string gift_escaped(std::string_view text);

}  // namespace exporting
