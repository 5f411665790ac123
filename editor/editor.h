#pragma once
// quill's editor: the question being authored, its names and flags, and the commands of the
// main menu. MAIN owns one EDITOR for the run; tests make their own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "question/items.h"
#include "question/opening.h"
#include "toolkit/window.h"

namespace KUPROCS {

class MYPICKLIST;

class EDITOR {
 public:
  // Starts up, asks for the question's name (or takes the question the opening brings) and runs
  // menu cycles until Quit.
  void RUN(question::Opening opening = {});

  // Begins a new, empty question and asks for its name.
  void START_UP_AGAIN();
  // Begins a new, empty question with a name given beforehand.
  void start_named(const std::string& name, const std::string& directory);
  // Discards the question in memory.
  void CLEAN_UP();
  // One menu cycle: builds and shows the menu and its help line, runs the chosen command.
  void menu_cycle();
  void run_command(std::uint32_t code);

  void new_question();
  void save_as();
  void change_directory();
  void quit();

  void READ_OLD_QUESTION();
  // How Save ended: the file written, declined at a question, or "Failed to Store" shown.
  enum class SaveOutcome { stored, declined, failed };
  SaveOutcome SAVE_NEW_QUESTION();
  // Makes the items read from the library file `file` the question in memory, as it was saved.
  void take_loaded_question(question::ItemList items, const std::string& file);
  void WRITE_NONOVERLAY();
  void show_directory();
  void create_item();
  void edit_item();
  void DELETESOMETHING();
  void list_items();
  void exchange_items();
  // Checks the question in memory with the compiler and shows the report.
  void check_question();
  // Draws `items`, the question as it is being written, once and shows the draw in a popup; F9
  // there draws another, Esc goes back.
  void preview_question(const question::ItemList& items) const;

  // The item creation dialog: asks for the kind of a new item and its contents. None when the
  // teacher leaves the answer pick without a choice.
  std::optional<question::OPLINES> OPLINES_INIT();
  // The question text composer: fills a 'Q' item's running text piece by piece.
  void compose_question_text(question::OPLINES& item);
  // The identifier of an integer or real variable picked for the answer or for the question
  // text; none after Esc or when the question holds no such variable.
  std::optional<std::string> pick_answer_variable();
  std::optional<std::string> pick_text_variable();
  // Runs a single-choice pick list; the chosen item, or none when the user left it.
  question::OPLINES* choose_item(MYPICKLIST& list);
  // When quill is ended from outside its commands (a signal; q or Ctrl-C at the notice of a
  // terminal too small), as `ending` says: a question with unsaved changes is written as a
  // library file beside the question's file. The line for standard error says where.
  std::string keep_unsaved_question(std::string_view ending);

  question::ItemList ZELLINES;
  // The names of files and directories hold their bytes on disk (toolkit/disk_names.h): what
  // the teacher types is converted as it is entered, and they are converted to CP437 only to be
  // shown.
  std::string QUESTION_NAME;
  std::string QUESTION_DIRECTORY;
  std::string QUESTION_EXT;
  std::string QUESTION_NAME_STRING;
  std::string Q_FILENAME;
  std::string QUESTION_PATH;
  std::string OLD_QUESTION_PATH;
  bool STARTING = false;
  bool FINISHED = false;
  bool QUESTION_SAVED = false;
  bool ESCAPED = false;
  std::uint16_t STATUS = 0;
  std::string STRING_OUT;
  std::string TEMP_STRING;
  // The composer's running-text window and the include-file writer's message window.
  std::unique_ptr<tk::RAWWINDOW> W1;

 private:
  std::unique_ptr<tk::RAWWINDOW> H;
};

// The editor's main routine: one run of quill.
void MAIN(question::Opening opening = {});

}  // namespace KUPROCS
