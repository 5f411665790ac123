// The Load command: a question library file chosen from a list replaces the question in memory.

#include <optional>

#include "dialogs/existing_file.h"
#include "dialogs/popups.h"
#include "editor/editor.h"
#include "question/library_file_reader.h"
#include "toolkit/system/file_names.h"

namespace KUPROCS {

void EDITOR::READ_OLD_QUESTION() {
  std::string chosen;
  if (!KUUTILS::POPUPGETEXISTINGFILE("Reading old *.LIB question", "What file will you use", 8, "LIB", chosen)) {
    KUUTILS::POPUPERRORMESSAGE("Problem obtaining file name");
    return;
  }
  // The file is read into a list of its own: the question in memory, its names and flags stay
  // as they are unless the whole file has been read.
  std::optional<question::ItemList> items = question::load_question(chosen);
  if (!items) {
    KUUTILS::POPUPERRORMESSAGE("Failed to Load");
    return;
  }
  take_loaded_question(std::move(*items), chosen);
}

void EDITOR::take_loaded_question(question::ItemList items, const std::string& chosen) {
  ZELLINES = std::move(items);
  QUESTION_NAME_STRING = chosen;
  Q_FILENAME = chosen;
  const tk::FileNameParts parts = tk::split_file_name(chosen);
  QUESTION_DIRECTORY = parts.directory;
  QUESTION_NAME = parts.name;
  QUESTION_EXT = parts.extension;
  QUESTION_SAVED = true;
}

}  // namespace KUPROCS
