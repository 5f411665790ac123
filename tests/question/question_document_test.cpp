// The question being edited as the editor begins it: a new question named for its library file,
// and a loaded one named after the file it came from.

#include <gtest/gtest.h>

#include <string>

#include "question/question_document.h"

namespace {

using question::QuestionDocument;

TEST(QuestionDocument, ANewQuestionsLibraryFileIsItsNameInItsDirectoryAndItIsNotSaved) {
  const struct {
    std::string name, directory, file;
  } cases[] = {{"Q1", "/tests/", "/tests/Q1.LIB"},
               {"q1", "/", "/q1.LIB"},
               {"", "/tests/", "/tests/.LIB"},  // Esc at the naming prompt
               {"Q1", "", "Q1.LIB"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QuestionDocument q = QuestionDocument::new_question(c.name, c.directory, {{'I', "I_A", "5"}});
    EXPECT_EQ(q.QUESTION_NAME, c.name);
    EXPECT_EQ(q.QUESTION_DIRECTORY, c.directory);
    EXPECT_EQ(q.QUESTION_EXT, ".LIB");
    EXPECT_EQ(q.QUESTION_NAME_STRING, c.file);
    EXPECT_EQ(q.library_file(), c.file);
    EXPECT_EQ(q.Q_FILENAME, "") << "no file has been read or written";
    EXPECT_FALSE(q.QUESTION_SAVED);
    ASSERT_EQ(q.ZELLINES.SIZE(), 1u);
    EXPECT_EQ(q.ZELLINES.at(1)->LINE, "I_A");
  }
}

TEST(QuestionDocument, ALoadedQuestionIsNamedAfterItsFileWhichSaveWritesAgainAndItIsSaved) {
  const struct {
    std::string file, directory, name, ext;
  } cases[] = {{"/tests/week2/quiz.lib", "/tests/week2/", "quiz", ".lib"},
               {"/tests/.LIB", "/tests/", "", ".LIB"},  // a question saved without a name
               {"/tests/.hidden.LIB", "/tests/", ".hidden", ".LIB"},
               {"/tests/Q1", "/tests/", "Q1", ""},
               {"Q1.LIB", "", "Q1", ".LIB"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QuestionDocument q = QuestionDocument::loaded({{'I', "I_A", "5"}, {'A', "I_A", ""}}, c.file);
    EXPECT_EQ(q.QUESTION_DIRECTORY, c.directory);
    EXPECT_EQ(q.QUESTION_NAME, c.name);
    EXPECT_EQ(q.QUESTION_EXT, c.ext);
    EXPECT_EQ(q.QUESTION_NAME_STRING, c.file);
    EXPECT_EQ(q.Q_FILENAME, c.file);
    EXPECT_EQ(q.library_file(), c.directory + c.name + ".LIB") << "where Save as would put it";
    EXPECT_TRUE(q.QUESTION_SAVED);
    EXPECT_EQ(q.ZELLINES.SIZE(), 2u);
  }
}

}  // namespace
