// The Load command: a question library file chosen from a list replaces the question in memory.

#include <optional>
#include <string>

#include "dialogs/existing_file.h"
#include "dialogs/popups.h"
#include "editor/commands.h"
#include "question/library_file_reader.h"

namespace KUPROCS {

void READ_OLD_QUESTION(question::QuestionDocument& document) {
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
  document = question::QuestionDocument::loaded(std::move(*items), chosen);
}

}  // namespace KUPROCS
