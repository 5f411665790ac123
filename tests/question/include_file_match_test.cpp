// Whether an include file is what Write makes of a library file: its text compared with the items'
// include text at the widths it holds, and the library file found beside an include file.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "question/include_file_match.h"
#include "question/include_text.h"
#include "question/library_file_reader.h"
#include "question/library_writer.h"
#include "tests/support/check_questions.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using question::IncludeFileMatch;
using check_questions::apples;
using question::ItemList;
using question::OPLINES;
using testing_support::read_bytes;
using testing_support::write_bytes;

// The include text with the widths given in turn.
std::string written_with(const ItemList& items, std::vector<std::string> widths) {
  // The item is ignored and widths are handed out by order of the calls, so they must stand in the
  // order of the list's numbers. Too few of them makes at() throw, which fails the test instead of
  // writing a wrong text. The counter outlives the dialog, which exists just for this call.
  std::size_t next = 0;
  return question::include_text(items, {[&](const OPLINES&) { return widths.at(next++); }, [] {}});
}

// Ties the library reader, the writer and the matcher to one pair of kit files. If the writer's
// text changes, the sample include file has to change with it.
TEST(IncludeFileMatch, TheKitsSampleLibraryWritesTheKitsSampleIncludeFileWithTheDefaultWidths) {
  tk::Failure problem;
  const std::optional<ItemList> items = question::read_library_file(QB_TESTKIT "/SAMPLE.LIB", problem);
  ASSERT_TRUE(items) << problem.message;
  EXPECT_EQ(question::include_text(*items, question::default_widths()), read_bytes(QB_TESTKIT "/SAMPLE.IN1"));
  EXPECT_TRUE(question::is_include_text_of(*items, read_bytes(QB_TESTKIT "/SAMPLE.IN1")));
}

TEST(IncludeFileMatch, WidthsAreReadBackInListOrderAndATextMatchesOnlyItsOwnQuestion) {
  // The added number makes three width lines, two of them for I_APPLES. Reading back 3, 4:2, 7
  // works just when the search for the third goes on after the second, as a search from the top
  // would find 3 again.
  ItemList twice = apples();
  twice.APPEND({'I', "I_APPLES", "3"});  // a name twice: each of its lines in turn
  const struct {
    const char* what;
    ItemList items;
    std::vector<std::string> widths;
  } cases[] = {
      {"the default widths", apples(), {"3", "4:2"}},
      {"widths of the teacher's, an empty one too", apples(), {"5", ""}},
      {"a width with blanks and a colon", apples(), {" 2 ", "6:3"}},
      {"a name twice", twice, {"3", "4:2", "7"}},
      {"no number at all", ItemList{{'S', "S_X", "'x'"}, {'A', "S_X", ""}}, {}},
      {"an empty question", ItemList{}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = written_with(c.items, c.widths);
    // There is one entry for each number, so an empty width must come back as an empty entry and
    // not be dropped. A question without numbers gives an empty list and still matches.
    EXPECT_EQ(question::widths_in_include_text(c.items, text), c.widths);
    EXPECT_TRUE(question::is_include_text_of(c.items, text));
  }
}

TEST(IncludeFileMatch, AnyChangeToTheQuestionOrTheTextIsADifference) {
  // Made once from the unchanged question. Each case below alters either the items or this text,
  // so a match can't come from both sides changing alike.
  const std::string text = written_with(apples(), {"3", "4:2"});
  // Every call starts from a fresh copy, so no case carries the change of an earlier one.
  const auto changed = [](auto change) {
    ItemList items = apples();
    change(items);
    return items;
  };
  const struct {
    const char* what;
    ItemList items;
    std::string text;
  } cases[] = {
      {"a formula changed", changed([](ItemList& l) { l.at(2)->LINE_2 = "I_APPLES*0.3"; }), text},
      {"a remark changed", changed([](ItemList& l) { l.at(5)->LINE_2 = "Count again"; }), text},
      {"an item added", changed([](ItemList& l) { l.APPEND({'E', "R_TOTAL*2", "Twice"}); }), text},
      {"an item removed", changed([](ItemList& l) { l.DELETE(5); }), text},
      {"a variable renamed, so that its line is missing", changed([](ItemList& l) { l.at(1)->LINE = "I_PEARS"; }),
       text},
      {"two items exchanged", changed([](ItemList& l) { std::swap(*l.at(1), *l.at(3)); }), text},
      {"a byte more at the end", apples(), text + " "},
      {"the last line end missing", apples(), text.substr(0, text.size() - 2)},
      {"lines ended by LF alone", apples(), [&] {
         // Dropping each CR turns the CR LF ends into bare LF while the words stay the same, so
         // the comparison has to be by bytes and not by lines.
         std::string lf;
         for (char c : text)
           if (c != '\r') lf += c;
         return lf;
       }()},
      {"empty", apples(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(question::is_include_text_of(c.items, c.text));
  }
}

class IncludeFileBeside : public ::testing::Test {
 protected:
  fs::path at(const std::string& name) const { return dir.path() / name; }
  testing_support::TempDir dir;
};

// The steps build on one another: no library file, then the lower-case one, then both. They need a
// file system that tells q1.lib from Q1.LIB.
TEST_F(IncludeFileBeside, TheLibraryFileIsFoundByItsNameInEitherCase) {
  write_bytes(at("Q1.IN1"), "");
  EXPECT_EQ(question::file_beside(at("Q1.IN1"), ".LIB"), std::nullopt);
  write_bytes(at("q1.lib"), "");
  EXPECT_EQ(question::file_beside(at("Q1.IN1"), ".LIB"), at("q1.lib"));
  write_bytes(at("Q1.LIB"), "");
  EXPECT_EQ(question::file_beside(at("Q1.IN1"), ".LIB"), at("Q1.LIB")) << "the exact name first";
  EXPECT_EQ(question::file_beside(at("Q1.LIB"), ".IN1"), at("Q1.IN1"));
  // For std::filesystem a name like .LIB is all stem and has no extension, so this case needs its
  // own handling. Q1.IN1 lies in the same directory and must not be taken as the partner.
  write_bytes(at(".LIB"), "");
  EXPECT_EQ(question::file_beside(at(".LIB"), ".IN1"), std::nullopt) << "a question saved without a name";
  write_bytes(at(".IN1"), "");
  EXPECT_EQ(question::file_beside(at(".LIB"), ".IN1"), at(".IN1"));
}

TEST_F(IncludeFileBeside, AnIncludeFileWrittenBeforeItsQuestionWasSavedIsOlderAndDiffers) {
  ASSERT_TRUE(question::store_question(apples(), at("Q1.LIB").string()).stored());
  // Widths other than the defaults still match, because the comparison uses those found in the
  // text.
  write_bytes(at("Q1.IN1"), written_with(apples(), {"2", "5:1"}));
  EXPECT_EQ(question::match_include_file(at("Q1.LIB"), at("Q1.IN1")).verdict, IncludeFileMatch::Verdict::matches);

  ItemList changed = apples();
  changed.at(2)->LINE_2 = "I_APPLES*0.3";
  ASSERT_TRUE(question::store_question(changed, at("Q1.LIB").string()).stored());
  // Both files are written within moments of each other, so the times are set ten seconds apart by
  // hand to leave no doubt which is older.
  fs::last_write_time(at("Q1.IN1"), fs::last_write_time(at("Q1.LIB")) - std::chrono::seconds(10));
  IncludeFileMatch match = question::match_include_file(at("Q1.LIB"), at("Q1.IN1"));
  EXPECT_EQ(match.verdict, IncludeFileMatch::Verdict::differs);
  EXPECT_TRUE(match.older);

  // Changed since by other hands than Write's.
  fs::last_write_time(at("Q1.IN1"), fs::last_write_time(at("Q1.LIB")) + std::chrono::seconds(10));
  // Just the file time has moved since the last comparison. The verdict stays the same and the
  // older flag alone turns, so the two are found independently.
  match = question::match_include_file(at("Q1.LIB"), at("Q1.IN1"));
  EXPECT_EQ(match.verdict, IncludeFileMatch::Verdict::differs);
  EXPECT_FALSE(match.older);
}

TEST_F(IncludeFileBeside, FilesThatCannotBeReadAreNotCompared) {
  write_bytes(at("Q1.IN1"), written_with(apples(), {"3", "4:2"}));
  write_bytes(at("NOTALIB.LIB"), "no question library file\n");
  // A directory under the include file's name exists but can't be read as a file. The library file
  // beside it is a good one, so in the last check the include side alone prevents the comparison.
  fs::create_directory(at("DIR.IN1"));
  ASSERT_TRUE(question::store_question(apples(), at("Q1.LIB").string()).stored());
  EXPECT_EQ(question::match_include_file(at("NOTALIB.LIB"), at("Q1.IN1")).verdict,
            IncludeFileMatch::Verdict::not_compared);
  EXPECT_EQ(question::match_include_file(at("GONE.LIB"), at("Q1.IN1")).verdict,
            IncludeFileMatch::Verdict::not_compared);
  EXPECT_EQ(question::match_include_file(at("Q1.LIB"), at("DIR.IN1")).verdict,
            IncludeFileMatch::Verdict::not_compared);
}

}  // namespace
