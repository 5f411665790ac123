#pragma once
// quill's main loop: the menu cycles over the question being edited, each running the command
// chosen, until Quit.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/commands.h"
#include "question/opening.h"
#include "question/question_document.h"

namespace KUPROCS {

// One run of the main menu over a question that the caller owns.
class MainLoop {
 public:
  explicit MainLoop(question::QuestionDocument& document) : document_(document) {}

  // Starts up with the question the opening brings, or asks for a new question's name, then runs
  // menu cycles until Quit. Ended from outside meanwhile, it keeps a question with unsaved changes.
  // After Quit: the lines for standard error once the screen is restored, of the include files
  // of the questions saved or open (include_file_notes).
  std::vector<std::string> run(question::Opening opening = {});
  // One menu cycle: builds and shows the menu and its help line, runs the chosen command.
  void menu_cycle();
  void run_command(std::uint32_t code);

  // True from start-up or New until the menu has been shown once.
  bool STARTING = false;
  // True once Quit has decided to end the run.
  bool FINISHED = false;
  // The directory that Change shows and changes to.
  std::string QUESTION_PATH;

 private:
  void note_saved(SaveOutcome outcome);

  question::QuestionDocument& document_;
  // The library files saved in the run, each once, in the order first saved.
  std::vector<std::string> saved_;
};

// The editor's main routine: one run of quill on a question of its own; what it says at its end,
// as MainLoop::run.
std::vector<std::string> MAIN(question::Opening opening = {});

}  // namespace KUPROCS
