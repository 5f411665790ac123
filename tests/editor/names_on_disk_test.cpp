// quill and names made outside it: a question file named in UTF-8, with a character CP437 lacks,
// or with no name at all, is listed, loads, and is saved and written under its own bytes; typed
// names go to disk as UTF-8, and directories are found whatever the case of their letters.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/editor/editor_flow.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "toolkit/system/dos_services.h"

namespace fs = std::filesystem;

namespace {

using testing_support::names_in;
using testing_support::row;
using testing_support::write_file;

// The whole content of the question files made below. A file holding nothing else still loads,
// which leaves the tests to deal with names alone.
const testing_support::Bytes kEndMarker = {0x00, 0x00, 0xFF, 0xFF};

class NamesOnDisk : public testing_support::EditorFlow {
 protected:
  NamesOnDisk() { document = question::QuestionDocument::new_question("Q1", root() + "/"); }
  std::string root() const { return dir.path().string(); }

  testing_support::TempDir dir;
};

TEST_F(NamesOnDisk, AQuestionFileMadeInTheShellIsListedLoadedSavedAndWrittenUnderItsOwnName) {
  const fs::path here = dir.path() / "Été";
  fs::create_directory(here);
  fs::current_path(here);
  const struct {
    std::string name, shown;  // the file's name without ".LIB", on disk and on the screen
    int rights;               // Right presses from the first file of the list to it
  } cases[] = {{"", "", 0}, {"café", "café", 1}, {"€uro", "■uro", 2}};
  for (const auto& c : cases) write_file(here / (c.name + ".LIB"), kEndMarker);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string keys = "Enter";
    for (int i = 0; i < c.rights; ++i) keys += " Right";
    ASSERT_TRUE(run(keys + " Enter", KUPROCS::READ_OLD_QUESTION));
    EXPECT_NE(row(last_screen(), 12).find(" .LIB      café.LIB  ■uro.LIB "), std::string::npos);
    EXPECT_NE(row(last_screen(), 11).find(" " + here.string() + "/*.LIB "), std::string::npos);
    EXPECT_TRUE(document.QUESTION_SAVED);
    EXPECT_EQ(document.QUESTION_NAME_STRING, here.string() + "/" + c.name + ".LIB");
    EXPECT_EQ(document.QUESTION_NAME, c.name);
    EXPECT_EQ(document.QUESTION_EXT, ".LIB");

    // Named as the file it came from, and not saved yet: Save goes over that file.
    document = question::QuestionDocument::new_question(c.name, here.string() + "/");
    ASSERT_TRUE(run("Enter Enter", KUPROCS::SAVE_NEW_QUESTION));
    EXPECT_NE(row(backend.at_key().at(backend.at_key().size() - 2), 5)
                  .find("OK to save=> " + here.string() + "/" + c.shown + ".LIB? [Y]"),
              std::string::npos);
    EXPECT_TRUE(document.QUESTION_SAVED) << "saved over the file it came from";

    ASSERT_TRUE(run("Enter x", KUPROCS::WRITE_NONOVERLAY));
    EXPECT_NE(shown_with(22, "Current LIBRARY directory is " + here.string() + "/"), nullptr);
    EXPECT_NE(shown_with(4, " Writing .IN1 file, name =" + c.shown + " "), nullptr);
    EXPECT_NE(shown_with(5, " New name =" + c.shown), nullptr);
    EXPECT_TRUE(fs::exists(here / (c.name + ".IN1"))) << "beside the question's file";
  }
  EXPECT_EQ(names_in(here), (std::set<std::string>{".LIB", ".IN1", "café.LIB", "café.IN1", "€uro.LIB", "€uro.IN1"}));
}

TEST_F(NamesOnDisk, ANameTypedInCp437IsSavedAsUtf8) {
  document = question::QuestionDocument::new_question("Q1", root() + "/", {{'S', "FRUIT", "'apples'"}});
  ASSERT_TRUE(run("Bksp Bksp \"CAF\x90\" Enter Enter", KUPROCS::save_as));
  EXPECT_TRUE(fs::exists(dir.path() / "CAFÉ.LIB"));
  EXPECT_EQ(document.QUESTION_NAME_STRING, root() + "/CAFÉ.LIB");
  ASSERT_TRUE(run("Enter Enter Enter", KUPROCS::save_as));
  EXPECT_NE(shown_with(4, " Saving, old name =CAFÉ "), nullptr);
  EXPECT_NE(shown_with(5, "OK to save=> " + root() + "/CAFÉ.LIB?"), nullptr);
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"CAFÉ.LIB"})) << "the same file, replaced";
}

TEST_F(NamesOnDisk, ChangeFindsADirectoryTypedInCapitalsAndKeepsTheBytesOfThePathAsShown) {
  fs::create_directories(dir.path() / "été" / "Sub");
  fs::create_directories(dir.path() / "€uro" / "week1");
  std::string QUESTION_PATH = root();
  const auto change = [&QUESTION_PATH](question::QuestionDocument& d) {
    KUPROCS::change_directory(d, QUESTION_PATH);
  };
  ASSERT_TRUE(run("\"/\x90T\x90/SUB\" Enter", change));
  EXPECT_EQ(QUESTION_PATH, root() + "/été/Sub");
  EXPECT_EQ(fs::current_path(), dir.path() / "été" / "Sub");
  EXPECT_EQ(document.QUESTION_NAME_STRING, root() + "/été/Sub/Q1.LIB");

  fs::current_path(dir.path() / "€uro");
  QUESTION_PATH = tk::current_directory();
  ASSERT_TRUE(run("\"/WEEK1\" Enter", change));
  EXPECT_NE(shown_with(4, "Old Directory andPath = " + root() + "/■uro"), nullptr);
  EXPECT_NE(shown_with(5, " Enter new Directory and Path" + root() + "/■uro/WEEK1"), nullptr);
  EXPECT_EQ(QUESTION_PATH, root() + "/€uro/week1");
  ASSERT_TRUE(run("Enter", change));
  EXPECT_EQ(QUESTION_PATH, root() + "/€uro/week1") << "accepted as shown, the path is the same";
}

}  // namespace
