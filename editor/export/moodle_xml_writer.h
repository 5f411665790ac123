#pragma once
// The question bank as Moodle XML: a <quiz> with a category named after the question and one
// numerical question per drawn version.

#include <string>
#include <string_view>

#include "editor/export/question_bank.h"

namespace KUPROCS {

// The whole document, UTF-8, lines ended by LF.
std::string moodle_xml_text(const QuestionBank& bank);

// Text as the content of an element. Text that holds one of & < > " ' goes into a CDATA section
// whole (a "]]>" in it split across two), as Moodle's own export writes it: the platform's reader
// drops every piece of character data that is only white space, and a parser ends a piece at each
// reference, so "a &amp; b" would come back as "a &b". Other text stands as it is.
std::string xml_character_data(std::string_view text);

}  // namespace KUPROCS
