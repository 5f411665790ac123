/*
 * Steers quill by waiting for each prompt on its screen row before sending keys, so that no key
 * runs ahead of the question it answers. start comes first, since it names the question and leaves
 * the first menu cycle; create and file_command then work from the main menu. A failed wait is a
 * fatal assertion that leaves only the helper it stands in, so a caller goes on unless it checks.
 */
#include "tests/e2e/quill_session.h"

#include <gtest/gtest.h>

namespace testing_support {
namespace {

const char* const kMenuBar = "│ File  Create    Edit      Delete    List      Exchange│";

}  // namespace

void name_the_question(TmuxSession& quill, const std::string& name) {
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?")) << quill.dump();
  quill.type(name);
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
}

QuillSession::QuillSession(const std::filesystem::path& directory, const std::vector<std::string>& arguments,
                           TerminalSize size)
    : TmuxSession(QUILL_PROGRAM, directory, {}, arguments, size) {}

void QuillSession::answer(const std::string& prompt, const std::string& text) {
  ASSERT_TRUE(wait_for(5, prompt)) << dump();
  type(text);
  keys("Enter");
}

void QuillSession::back_at_menu() { ASSERT_TRUE(wait_for(2, kMenuBar)) << dump(); }

void QuillSession::start(const std::string& name) {
  answer("What name will this program use?", name);
  back_at_menu();
  file_command("c");
  answer("Enter new Directory and Path", "");
  back_at_menu();
}

void QuillSession::create(const std::string& kind) {
  keys("c");
  answer("(I)nt, (R)eal, (S)tring, (E)rror, (A)nswer, (Q)uestion", kind);
}

void QuillSession::create_variable(const std::string& kind, const std::string& name, const std::string& formula) {
  create(kind);
  answer("Line 1 (variable name[30 char max.]) =", name);
  // The prompt repeats the name as typed, APPLES for instance, before quill's prefix makes it
  // I_APPLES.
  answer("Formula for [" + name + "] (use PREFIXES) =", formula);
  back_at_menu();
}

void QuillSession::file_command(const std::string& letter) {
  keys("f");
  ASSERT_TRUE(wait_for(24, "Load an existing question from disk.")) << dump();
  keys(letter);
}

}  // namespace testing_support
