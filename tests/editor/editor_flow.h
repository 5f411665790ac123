#pragma once
// A fixture for running one editor command on the headless back end with a key script, and
// for finding the screens it showed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "dialogs/settings.h"
#include "editor/commands.h"
#include "editor/dialog_settings.h"
#include "editor/main_loop.h"
#include "question/question_document.h"
#include "tests/support/screen_assertions.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"

namespace testing_support {

class EditorFlow : public ::testing::Test {
 protected:
  using Command = std::function<void(question::QuestionDocument&)>;

  EditorFlow() { KUUTILS::use_settings(KUPROCS::kQuillDialogs); }

  // Runs the command on the keys; true when it ended, false when the keys ran out first.
  bool run(std::string_view keys, const Command& command) {
    backend.type(keys);
    try {
      command(document);
      return true;
    } catch (const tk::ScriptExhausted&) {
      return false;
    }
  }
  // The Create command, with every key used.
  bool create(std::string_view keys) { return run(keys, KUPROCS::create_item) && backend.keys_left() == 0; }

  // The question Q1 holding `items`: new, its files in the current directory, not saved yet.
  void start_question(question::ItemList items) {
    document = question::QuestionDocument::new_question("Q1", "", std::move(items));
  }
  // The question Q1 holding `items` as Load leaves it: read from Q1.LIB, and saved.
  void start_saved_question(question::ItemList items) {
    document = question::QuestionDocument::loaded(std::move(items), "Q1.LIB");
  }

  // The first screen shown while waiting for a key on which row `y` contains `text`; nullptr
  // when none did.
  const tk::Screen* shown_with(int y, const std::string& text) const {
    for (const tk::Screen& s : backend.at_key())
      if (row(s, y).find(text) != std::string::npos) return &s;
    return nullptr;
  }
  const tk::Screen& last_screen() const { return backend.at_key().back(); }

  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
  question::QuestionDocument document;
};

// The main loop's run on the question, as MAIN runs it.
inline void run_quill(question::QuestionDocument& document) { KUPROCS::MainLoop(document).run(); }

}  // namespace testing_support
