#pragma once
// Keeping the question when quill is ended from outside its commands.

#include <string>
#include <string_view>

#include "question/question_document.h"

namespace KUPROCS {

// When quill is ended from outside its commands (a signal; q or Ctrl-C at the notice of a
// terminal too small), as `ending` says: a question with unsaved changes is written as a library
// file beside the question's file. The line for standard error says where.
std::string keep_unsaved_question(const question::QuestionDocument& document, std::string_view ending);

}  // namespace KUPROCS
