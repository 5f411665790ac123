#pragma once
// The question being edited: its items, the names of its files and whether it is as it was last
// loaded or saved. quill's editor works on one for the whole run; the commands change it.

#include <string>

#include "question/items.h"

namespace question {

struct QuestionDocument {
  // A new question named `name` with its files in `directory` (which ends in the separator), its
  // library file `name`.LIB there; not saved yet.
  static QuestionDocument new_question(std::string name, std::string directory, ItemList items = {});
  // The question of the library file `file`, which held `items`: named after the file, and saved.
  static QuestionDocument loaded(ItemList items, const std::string& file);

  // Where the question's name puts its library file: QUESTION_DIRECTORY + QUESTION_NAME + ".LIB".
  // QUESTION_NAME_STRING may name another (the file it was loaded from, or one in the directory
  // Change went to).
  std::string library_file() const;
  // Discards the question's items.
  void CLEAN_UP() { ZELLINES.clear(); }

  ItemList ZELLINES;
  // The names of files and directories hold their bytes on disk (toolkit/system/disk_names.h):
  // what the teacher types is converted as it is entered, and they are converted to CP437 only
  // to be shown.
  std::string QUESTION_NAME;         // the library file's name without its extension
  std::string QUESTION_DIRECTORY;    // where the question's files go, ending in the separator
  std::string QUESTION_EXT;          // the library file's extension, with its dot
  std::string QUESTION_NAME_STRING;  // the library file Save writes
  std::string Q_FILENAME;            // the file last read or written
  bool QUESTION_SAVED = false;       // the items are as last loaded or saved
};

}  // namespace question
