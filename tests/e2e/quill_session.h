#pragma once
// quill in a real terminal, with the steps a teacher takes again and again: answering a popup,
// waiting for the menu to come back, creating a variable.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace testing_support {

// Names the question at start-up, in any terminal that runs quill, and waits for the main menu.
void name_the_question(TmuxSession& quill, const std::string& name);

class QuillSession : public TmuxSession {
 public:
  explicit QuillSession(const std::filesystem::path& directory, const std::vector<std::string>& arguments = {},
                        TerminalSize size = {});

  // Waits for a popup's prompt on its row, types the text and presses Enter.
  void answer(const std::string& prompt, const std::string& text);
  // Waits for the next menu cycle: the menu bar is erased while a command runs.
  void back_at_menu();
  // Names the question at start-up and leaves the first menu cycle, in which the item commands
  // are protected, through Change without changing the directory.
  void start(const std::string& name);
  // Chooses Create and answers the kind question.
  void create(const std::string& kind);
  void create_variable(const std::string& kind, const std::string& name, const std::string& formula);
  // File, then one of its commands by its hot letter.
  void file_command(const std::string& letter);
};

}  // namespace testing_support
