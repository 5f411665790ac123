#pragma once
// The question bank as Moodle XML: a <quiz> with a category named after the question and one
// numerical question per drawn version (multiple choice when the bank offers choices), or a
// category of that kind for each question of a test.

#include <string>
#include <string_view>
#include <vector>

#include "export/question_bank.h"

namespace exporting {

// The whole document, UTF-8, lines ended by LF: the versions in the category $course$/top/<name>.
std::string moodle_xml_text(const QuestionBank& bank);

// The whole document of a test of several questions: each question's versions in a category of
// its own under the test's, $course$/top/<test>/<name>.
std::string moodle_xml_text(const std::string& test, const std::vector<QuestionBank>& banks);

// Text as the content of an element. Text that holds one of & < > " ' goes into a CDATA section
// whole (a "]]>" in it split across two), as Moodle's own export writes it: the platform's reader
// drops every piece of character data that is only white space, and a parser ends a piece at each
// reference, so "a &amp; b" would come back as "a &b". Other text stands as it is.
std::string xml_character_data(std::string_view text);

}  // namespace exporting
