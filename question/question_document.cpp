/*
 * Fills in the document's names so that they agree, at the two points where a question begins.
 * new_question puts the library file's path together from directory and name; loaded goes the
 * other way and takes the path apart, keeping it whole as the file that Save writes.
 */
#include "question/question_document.h"

#include <utility>

#include "toolkit/system/file_names.h"

namespace question {

QuestionDocument QuestionDocument::new_question(std::string name, std::string directory, ItemList items) {
  QuestionDocument document;
  document.ZELLINES = std::move(items);
  document.QUESTION_NAME = std::move(name);
  document.QUESTION_DIRECTORY = std::move(directory);
  document.QUESTION_EXT = ".LIB";
  // library_file() reads the directory and the name, so both must be set by now. Q_FILENAME stays
  // empty, as nothing has been read or written yet.
  document.QUESTION_NAME_STRING = document.library_file();
  return document;
}

QuestionDocument QuestionDocument::loaded(ItemList items, const std::string& file) {
  const tk::FileNameParts parts = tk::split_file_name(file);
  QuestionDocument document;
  document.ZELLINES = std::move(items);
  document.QUESTION_NAME = parts.name;
  document.QUESTION_DIRECTORY = parts.directory;
  document.QUESTION_EXT = parts.extension;
  document.QUESTION_NAME_STRING = file;
  document.Q_FILENAME = file;
  document.QUESTION_SAVED = true;
  return document;
}

std::string QuestionDocument::library_file() const { return QUESTION_DIRECTORY + QUESTION_NAME + ".LIB"; }

}  // namespace question
