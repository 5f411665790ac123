#pragma once
// A fixture for running one editor command on the headless back end with a key script, and
// for finding the screens it showed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "dialogs/settings.h"
#include "editor/editor.h"
#include "tests/support/screen_assertions.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"

namespace testing_support {

class EditorFlow : public ::testing::Test {
 protected:
  EditorFlow() { KUUTILS::USE_SETTINGS(KUUTILS::PROGRAM::QUILL); }

  // Runs the command on the keys; true when it ended, false when the keys ran out first.
  bool run(std::string_view keys, const std::function<void(KUPROCS::EDITOR&)>& command) {
    backend.type(keys);
    try {
      command(editor);
      return true;
    } catch (const tk::ScriptExhausted&) {
      return false;
    }
  }
  // The Create command, with every key used.
  bool create(std::string_view keys) {
    return run(keys, [](KUPROCS::EDITOR& e) { e.create_item(); }) && backend.keys_left() == 0;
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
  KUPROCS::EDITOR editor;
};

}  // namespace testing_support
