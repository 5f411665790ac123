#pragma once
// The question bank as Moodle XML: a <quiz> with a category named after the question and one
// numerical question per drawn version.

#include <string>
#include <string_view>

#include "editor/export/question_bank.h"

namespace KUPROCS {

// The whole document, UTF-8, lines ended by LF.
std::string moodle_xml_text(const QuestionBank& bank);

// Text as it stands in XML character data or an attribute value: & < > " and ' as references.
std::string xml_escaped(std::string_view text);

}  // namespace KUPROCS
