#pragma once
// The commands of quill's main menu, each run to its end on the question being edited.

#include <string>

#include "question/question_document.h"

namespace KUPROCS {

// Begins a new, empty question and asks for its name; the question in memory is discarded.
void START_UP_AGAIN(question::QuestionDocument& document);
// New: START_UP_AGAIN once the teacher confirms it; true then.
bool new_question(question::QuestionDocument& document);
// Load: a question library file chosen from a list replaces the question.
void READ_OLD_QUESTION(question::QuestionDocument& document);
// How Save ended: the file written, declined at a question, or "Failed to Store" shown.
enum class SaveOutcome { stored, declined, failed };
// Save: the question goes to the file QUESTION_NAME_STRING names.
SaveOutcome SAVE_NEW_QUESTION(question::QuestionDocument& document);
// Save as: Save under a name the teacher gives.
SaveOutcome save_as(question::QuestionDocument& document);
// Write: the question's include file.
void WRITE_NONOVERLAY(question::QuestionDocument& document);
// Change: makes the directory the teacher types, starting from QUESTION_PATH, the current one,
// and names the question's library file there.
void change_directory(question::QuestionDocument& document, std::string& QUESTION_PATH);
// Quit: true when the run is to end.
bool quit(question::QuestionDocument& document);

void create_item(question::QuestionDocument& document);
void edit_item(question::QuestionDocument& document);
void DELETESOMETHING(question::QuestionDocument& document);
void list_items(question::QuestionDocument& document);
void exchange_items(question::QuestionDocument& document);
// Checks the question with the compiler and shows the report.
void check_question(const question::QuestionDocument& document);

}  // namespace KUPROCS
