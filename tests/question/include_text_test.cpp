// The Pascal text of the include file, built without any dialog.

#include <gtest/gtest.h>

#include "tests/support/files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "question/include_text.h"

namespace {

using testing_support::read_bytes;

using question::include_text;
using question::ItemList;
using question::OPLINES;
using Lines = std::vector<std::string>;

// Order matters: APPEND keeps the items as listed, and the sections of the text follow that order.
// Item numbers count from 1.
ItemList list_of(std::initializer_list<OPLINES> items) {
  ItemList list;
  for (const OPLINES& item : items) list.APPEND(item);
  return list;
}

// Has one item of each kind. Its two numbers, I_APPLES and R_TOTAL, lead to two width questions,
// while the string FRUIT leads to none. The golden file and the line numbers in the last test
// depend on this exact list.
ItemList worked_example() {
  return list_of({{'I', "I_APPLES", "Random(10)+2"},
                  {'R', "R_TOTAL", "I_APPLES*0.25"},
                  {'S', "FRUIT", "'apples'"},
                  {'Q', "' What do ' + A_I_APPLES+' apples at 0.25 each cost? '", ""},
                  {'E', "I_APPLES", "That is the number of apples"},
                  {'A', "R_TOTAL", ""}});
}

// Builds the text as the teacher who accepts every default width would get it, recording what was asked.
struct Generated {
  // Without a `width` function the std::function is empty, and each number gets the default for
  // its kind. The name is recorded before the answer is worked out, so `asked` holds every
  // question in either case.
  explicit Generated(const ItemList& items, std::function<std::string(const OPLINES&)> width = {}) {
    question::IncludeDialog dialog{[&](const OPLINES& v) {
                                     asked.push_back(v.LINE);
                                     return width ? width(v) : std::string(question::default_width(v.KIND));
                                   },
                                   [&] { ++no_answer; }};
    text = include_text(items, dialog);
    // `at` is the start of the next unread line. Text after the last CR LF counts as a failure and
    // is left out of `lines`. Without the break, npos + 2 would wrap round to 1 and the loop would
    // start again near the top.
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      if (end == std::string::npos) {
        ADD_FAILURE() << "the text does not end with CR LF";
        break;
      }
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    // The split looks for CR LF pairs, so a lone CR or LF would stay hidden inside a line. This
    // finds it.
    for (const std::string& l : lines)
      EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos) << "a line end other than CR LF in: " << l;
  }
  // The lines that start with `prefix`, in order.
  Lines starting_with(const std::string& prefix) const {
    // rfind with position 0 can match at the very start alone, so it serves as a starts-with test
    // and doesn't search the rest of the line.
    Lines found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    return found;
  }
  // The lines from the first one equal to `first`, `count` of them.
  Lines from(const std::string& first, std::size_t count) const {
    // A missing line gives a one-entry list that names it, so the failed comparison shows what was
    // looked for. `count` is cut to the lines that are left, which keeps the end iterator within
    // the vector.
    const auto it = std::find(lines.begin(), lines.end(), first);
    if (it == lines.end()) return {"(no line " + first + ")"};
    return Lines(it, it + static_cast<long>(std::min<std::size_t>(count, static_cast<std::size_t>(lines.end() - it))));
  }

  std::string text;
  Lines lines;
  Lines asked;
  // How often the text was built without finding an answer item. The tests expect 0 or 1, as the
  // teacher is told once for the whole question.
  int no_answer = 0;
};

TEST(IncludeText, WorkedExampleEqualsTheGoldenFileByteForByte) {
  const Generated g(worked_example());
  EXPECT_EQ(g.text, read_bytes(QB_TESTKIT "/SAMPLE.IN1"));
  EXPECT_EQ(g.asked, (Lines{"I_APPLES", "R_TOTAL"})) << "one width question per number, in list order";
  EXPECT_EQ(g.no_answer, 0);
}

// With no items the text goes straight from the heading to BEGIN, without even the dummy
// variables. An empty list also has no answer item, so the teacher is told so once.
TEST(IncludeText, EmptyListGivesNoVarBlockAndEverySectionWithoutItemLines) {
  const Generated g(ItemList{});
  EXPECT_EQ(g.lines, (Lines{"PROCEDURE Init_Question;",
                            "",
                            "BEGIN",
                            "{$I-}",
                            "Assign (OldQuestionFile,Progname_string+'.SAV');",
                            "Reset(OldQuestionFile);",
                            "{$I+}",
                            "IF IOResult = 0 THEN {this is a repeat, there was a .SAV file}",
                            "   BEGIN",
                            "  Close(OldQuestionFile);",
                            "  END",
                            "  else  {there was no .SAV file, must generate new values}",
                            "  BEGIN",
                            " {question creation section ",
                            "           creating new values for student variables}",
                            "",
                            " ReWrite(OldQuestionFile);{ create the .SAV file just in case",
                            "                            student needs to quit and do it again}",
                            "Close(OldQuestionFile)",
                            "  END;",
                            "",
                            "",
                            "question := '';",
                            "question2 := '';",
                            "",
                            "",
                            "",
                            "{$IFDEF Watch_Student}",
                            " WriteLn(Outfile,Time_Stamp);",
                            " WriteLn(OutFile,question);",
                            "{$ENDIF }",
                            "",
                            "END {of .IN1};"}));
  EXPECT_EQ(g.no_answer, 1);
  EXPECT_TRUE(g.asked.empty());
}

TEST(IncludeText, QuestionWrongAnswerAndAnswerItemsAloneDeclareOnlyTheDummies) {
  const Generated g(list_of({{'Q', "'How many?'", ""}, {'E', "3", "No"}, {'A', "I_N", ""}}));
  EXPECT_EQ(
      Lines(g.lines.begin(), g.lines.begin() + 15),
      (Lines{"PROCEDURE Init_Question;", "VAR", "  dummy_i {integer, may be deleted}",
             "           {integer variables follow:}", "        : Integer;", "", "       {real variables follow:}",
             " dummy_r {real, may be deleted}", " : Real;", "", "       {string variables follow:}",
             " dummy_s {string, may be deleted}", " : String;", "", "BEGIN"}));
  EXPECT_TRUE(g.starting_with("ReadLn(").empty());
  EXPECT_TRUE(g.starting_with("WriteLn(OldQuestionFile").empty());
  EXPECT_TRUE(g.starting_with("STR(").empty());
  // The first "  END;" closes the part that creates or restores the values. Three empty lines
  // follow it here, where the empty list above has two.
  EXPECT_EQ(g.from("  END;", 5), (Lines{"  END;", "", "", "", "question := '';"}))
      << "with items but no numbers the formatting section is two empty lines";
}

// The running total includes the piece at hand, and the switch comes when it exceeds 250. For 100,
// 100, 60 the totals are 100, 200, 260, so the third piece goes to question2, and so does the 10
// after it. For 100, 100, 50 the total is exactly 250 and the third piece still fits.
TEST(IncludeText, QuestionPiecesSwitchToQuestion2OncePastTwoHundredAndFiftyCharacters) {
  const struct {
    std::vector<std::size_t> lengths;
    std::string targets;  // the variable of each piece: q for question, 2 for question2
  } cases[] = {{{100, 100, 60, 10}, "qq22"}, {{100, 100, 50, 1}, "qqq2"}, {{251, 1}, "22"}, {{250}, "q"}};
  for (const auto& c : cases) {
    ItemList items;
    // The pieces are bare x characters and no valid Pascal string, which does no harm as nothing
    // compiles them. It keeps each length exactly as given in the table.
    for (std::size_t n : c.lengths) items.APPEND({'Q', std::string(n, 'x'), ""});
    const Generated g(items);
    // The prefix catches both question and question2. The first two hits are the lines that clear
    // them, which is why the count is two more than the pieces.
    const Lines pieces = g.starting_with("question");
    ASSERT_EQ(pieces.size(), c.lengths.size() + 2);
    EXPECT_EQ(pieces[0], "question := '';");
    EXPECT_EQ(pieces[1], "question2 := '';");
    for (std::size_t i = 0; i < c.lengths.size(); ++i) {
      const std::string var = c.targets[i] == 'q' ? "question" : "question2";
      // The two offsets differ because `pieces` counts from 0 after two clearing lines, while the
      // list counts its items from 1.
      EXPECT_EQ(pieces[i + 2], var + " := " + var + " + " + items.at(i + 1)->LINE + ";") << "piece " << i + 1;
    }
  }
}

TEST(IncludeText, WrongAnswersFormOneListFromRootErrorPtrInListOrder) {
  const Generated g(list_of({{'E', "I_A+1", "One too many"}, {'E', "I_A-1", "One too few"}, {'E', "0", "Zero"}}));
  // The first wrong answer makes the root of the list and every later one a new node, so three
  // items give one RootErrorPtr and two GenTempPtr.
  EXPECT_EQ(g.starting_with("    New("),
            (Lines{"    New(RootErrorPtr);", "    New(GenTempPtr);", "    New(GenTempPtr);"}));
  EXPECT_EQ(g.starting_with("    TempPtr^.value"),
            (Lines{"    TempPtr^.value := I_A+1;", "    TempPtr^.value := I_A-1;", "    TempPtr^.value := 0;"}));
  // A wrong answer's block opens with a line of one blank and checks the free memory before it
  // allocates. The first block has 14 lines, so the fifteenth is the opening line of the second.
  EXPECT_EQ(g.from(" ", 15),
            (Lines{" ", "If MaxAvail < Sizeof(Wrong_Answers) then", "  BEGIN", "    WriteLn('Not enough memory');",
                   "    Noise(Bad);", "    halt;", "  END ELSE", "  BEGIN", "    New(RootErrorPtr);",
                   "    TempPtr := RootErrorPtr;", "    TempPtr^.next := nil;", "    TempPtr^.value := I_A+1;",
                   "    TempPtr^.remark := 'One too many';", "  END;", " "}));
  // The order of these lines holds the list together: the old node is linked to the new one before
  // TempPtr moves on. Moving TempPtr first would lose the old node. Setting next to nil then ends
  // the list at the newest node.
  EXPECT_EQ(
      g.from("    New(GenTempPtr);", 6),
      (Lines{"    New(GenTempPtr);", "    TempPtr^.next := GenTempPtr;", "    TempPtr := GenTempPtr;",
             "    TempPtr^.next := nil;", "    TempPtr^.value := I_A-1;", "    TempPtr^.remark := 'One too few';"}));
  // After the last block comes an empty line and not another line with a blank, so the blank
  // belongs to each wrong answer and the empty line to the section.
  EXPECT_EQ(g.from("    TempPtr^.remark := 'Zero';", 3), (Lines{"    TempPtr^.remark := 'Zero';", "  END;", ""}));
}

TEST(IncludeText, WithoutWrongAnswersTheirSectionIsOneEmptyLine) {
  const Generated g(list_of({{'A', "I_N", ""}}));
  EXPECT_EQ(g.from("question2 := '';", 4), (Lines{"question2 := '';", "", "", "true_answer := I_N;"}));
  EXPECT_TRUE(g.starting_with("If MaxAvail < Sizeof(Wrong_Answers)").empty());
}

TEST(IncludeText, EveryAnswerItemIsAssignedTracedAndListedTheLastOneWinning) {
  const Generated g(list_of({{'I', "I_A", "1"}, {'A', "I_A", ""}, {'R', "R_B", "2"}, {'A', "R_B", ""}}));
  // Both assignments are written in list order. Pascal carries them out one after the other, so
  // true_answer ends as R_B.
  EXPECT_EQ(g.starting_with("true_answer"), (Lines{"true_answer := I_A;", "true_answer := R_B;"}));
  EXPECT_EQ(g.from("{$IFDEF Watch_Student}", 9),
            (Lines{"{$IFDEF Watch_Student}", " WriteLn(Outfile,Time_Stamp);", " WriteLn(OutFile,question);",
                   " WriteLn(OutFile,'I_A = ',I_A);", " WriteLn(OutFile,'answer = ',I_A);",
                   " WriteLn(OutFile,'R_B = ',R_B);", " WriteLn(OutFile,'answer = ',R_B);", "{$ENDIF }", ""}));
  // An answer item adds a debug line for its variable after the one the variable's own item has
  // made. Both read the same here, whereas the student log marks the second with 'answer = '.
  EXPECT_EQ(
      g.starting_with("      TempDebugLinePtr^.line"),
      (Lines{"      TempDebugLinePtr^.line := 'I_A = ' + A_I_A;", "      TempDebugLinePtr^.line := 'I_A = ' + A_I_A;",
             "      TempDebugLinePtr^.line := 'R_B = ' + A_R_B;",
             "      TempDebugLinePtr^.line := 'R_B = ' + A_R_B;"}));
  // Four debug lines make one list in the same way as the wrong answers: a root first, then a
  // generated node for each of the other three.
  EXPECT_EQ(g.starting_with("      New("), (Lines{"      New(RootDebugLinePtr);", "      New(GenTempDebugPtr);",
                                                  "      New(GenTempDebugPtr);", "      New(GenTempDebugPtr);"}));
  EXPECT_EQ(g.no_answer, 0);
}

TEST(IncludeText, WithoutAnAnswerTheTeacherIsToldAndTheTextIsStillComplete) {
  const Generated g(list_of({{'I', "I_A", "1"}, {'E', "2", "Two"}}));
  EXPECT_EQ(g.no_answer, 1);
  EXPECT_TRUE(g.starting_with("true_answer").empty());
  // The two empty lines are those that otherwise stand before and after the true_answer line.
  // Without an answer item they meet, and the student log section follows as usual.
  EXPECT_EQ(g.from("    TempPtr^.remark := 'Two';", 5),
            (Lines{"    TempPtr^.remark := 'Two';", "  END;", "", "", "{$IFDEF Watch_Student}"}));
  EXPECT_EQ(g.lines.back(), "END {of .IN1};");
  EXPECT_EQ(g.starting_with("      TempDebugLinePtr^.line"),
            (Lines{"      TempDebugLinePtr^.line := 'I_A = ' + A_I_A;"}));
}

// A lower-case kind is declared, saved, restored and traced like its capital. It differs in two
// places: i and r get no STR line and no width question, and the text of a q item is left out.
TEST(IncludeText, LowerCaseKindsCountAsTheirKindsExceptForFormattingAndQuestionText) {
  const Generated g(list_of({{'i', "I_X", "1"},
                             {'r', "R_Y", "2.5"},
                             {'s', "NAME", "'Ann'"},
                             {'q', "'left out'", ""},
                             {'Q', "'kept'", ""},
                             {'e', "I_X+1", "Too many"},
                             {'a', "I_X", ""}}));
  EXPECT_EQ(g.from("           {integer variables follow:}", 3),
            (Lines{"           {integer variables follow:}", "  ,I_X", "        : Integer;"}));
  EXPECT_EQ(g.from(" dummy_r {real, may be deleted}", 3),
            (Lines{" dummy_r {real, may be deleted}", "  ,R_Y", " : Real;"}));
  // Each number also has a string variable, its name with A_ in front. These stand before the
  // string variables, so A_I_X and A_R_Y come ahead of NAME.
  EXPECT_EQ(g.from(" dummy_s {string, may be deleted}", 5),
            (Lines{" dummy_s {string, may be deleted}", " ,A_I_X", " ,A_R_Y", "  ,NAME", " : String;"}));
  EXPECT_EQ(g.starting_with("ReadLn("),
            (Lines{"ReadLn(OldQuestionFile,I_X);", "ReadLn(OldQuestionFile,R_Y);", "ReadLn(OldQuestionFile,NAME);"}));
  EXPECT_EQ(g.starting_with("NAME := "), (Lines{"NAME := 'Ann';"}));
  EXPECT_TRUE(g.starting_with("STR(").empty());
  EXPECT_TRUE(g.asked.empty()) << "no width question for a lower-case number";
  EXPECT_EQ(g.starting_with("question :="), (Lines{"question := '';", "question := question + 'kept';"}));
  EXPECT_EQ(g.starting_with("    TempPtr^.value"), (Lines{"    TempPtr^.value := I_X+1;"}));
  EXPECT_EQ(g.starting_with("true_answer"), (Lines{"true_answer := I_X;"}));
  EXPECT_EQ(g.no_answer, 0);
  EXPECT_EQ(g.starting_with(" WriteLn(OutFile,'"),
            (Lines{" WriteLn(OutFile,'I_X = ',I_X);", " WriteLn(OutFile,'R_Y = ',R_Y);",
                   " WriteLn(OutFile,'answer = ',I_X);"}));
  // The three are I_X, R_Y and the answer I_X once more. The string NAME isn't traced, neither
  // here nor in the student log.
  EXPECT_EQ(g.starting_with("      TempDebugLinePtr^.line").size(), 3u);
}

TEST(IncludeText, WidthsAreInsertedAsGivenEachQuestionStartingFromItsDefault) {
  std::vector<std::string> defaults_seen;
  const Generated g(list_of({{'I', "I_X", "1"}, {'R', "R_Y", "2"}, {'I', "I_Z", "3"}}), [&](const OPLINES& v) {
    // The default depends on the kind alone: 3 for an integer and 4:2 for a real. The third
    // question shows 3 again, so the 5:1 given for the first integer isn't carried over.
    defaults_seen.emplace_back(question::default_width(v.KIND));
    return v.LINE == "I_X" ? std::string("5:1") : v.LINE == "R_Y" ? std::string() : std::string("3");
  });
  // Nothing checks or completes a width. 5:1 goes in for an integer as it stands, and an empty
  // answer leaves the colon with nothing after it. Each number takes two lines, STR and
  // Trim_fore_aft, hence six.
  EXPECT_EQ(g.from("STR(I_X:5:1,A_I_X);", 6),
            (Lines{"STR(I_X:5:1,A_I_X);", "Trim_fore_aft(A_I_X);", "STR(R_Y:,A_R_Y);", "Trim_fore_aft(A_R_Y);",
                   "STR(I_Z:3,A_I_Z);", "Trim_fore_aft(A_I_Z);"}));
  EXPECT_EQ(defaults_seen, (std::vector<std::string>{"3", "4:2", "3"}));
}

TEST(IncludeText, ApostrophesOfARemarkAreDoubledInItsLiteralAndNothingElseIsTouched) {
  // A remark is plain text that the writer puts between apostrophes, so its own must be doubled.
  // Question text is already a Pascal expression with its quotes in place, and doubling those
  // again would turn 'Ann''s ' into something else.
  const Generated g(list_of({{'E', "I_A*1.1", "Don't forget the tax"}, {'Q', "'Ann''s ' + A_I_A", ""}}));
  EXPECT_EQ(g.starting_with("    TempPtr^.remark"), (Lines{"    TempPtr^.remark := 'Don''t forget the tax';"}));
  EXPECT_EQ(g.starting_with("question :="), (Lines{"question := '';", "question := question + 'Ann''s ' + A_I_A;"}));
  // Every apostrophe counts, wherever it stands: the three in it's 'so' become six. The function
  // returns the inside of the literal without the enclosing apostrophes, so an empty remark stays
  // empty.
  const struct {
    const char* remark;
    const char* literal;
  } cases[] = {{"", ""}, {"plain", "plain"}, {"'", "''"}, {"it's 'so'", "it''s ''so''"}};
  for (const auto& c : cases) EXPECT_EQ(question::pascal_literal_text(c.remark), c.literal) << c.remark;
}

TEST(IncludeText, ItemTextIsCopiedByteForByte) {
  // The literal is broken after \xE1 because a hex escape takes in every hex digit that follows,
  // and the letter e is one. Joined up, it would be read as part of the number.
  const std::string piece =
      "'Gr\x94\xE1"
      "e \xCD\xCD '";  // CP437 letters and box characters
  // Split for the same reason, as the b of "ber" is a hex digit too.
  const std::string remark =
      "\x81"
      "ber \xAB";
  const Generated g(list_of({{'Q', piece, ""}, {'E', "1", remark}}));
  EXPECT_EQ(g.starting_with("question := question"), (Lines{"question := question + " + piece + ";"}));
  EXPECT_EQ(g.starting_with("    TempPtr^.remark"), (Lines{"    TempPtr^.remark := '" + remark + "';"}));
}

// Megabytes of text, and a line longer than any buffer: nothing is lost, doubled or split where
// the text is handed on in pieces.
TEST(IncludeText, AQuestionOfManyVariablesAndAVeryLongLineComesOutWhole) {
  ItemList items;
  Lines names;
  for (std::size_t n = 0; n < 3000; ++n) {
    // The names have from 1 to 200 letters v, so line lengths keep changing and line ends fall at
    // many different offsets. The number at the end keeps names apart: for n = 250 it is I_, 51
    // times v, then 250.
    names.push_back("I_" + std::string(1 + n % 200, 'v') + std::to_string(n));
    items.APPEND({'I', names.back(), "Random(" + std::to_string(n) + ")"});
  }
  // With its two apostrophes the piece has 300,002 characters. That is far past 250, so although
  // it is the first piece it goes to question2.
  const std::string long_piece = "'" + std::string(300'000, 'q') + "'";
  items.APPEND({'Q', long_piece, ""});
  const Generated g(items);
  // Guards the test itself: with a much shorter text the checks below could pass without the text
  // ever being handed on in pieces.
  ASSERT_GT(g.text.size(), 1'000'000u);
  Lines reads, traces;
  // The expected lines are built from the names in list order, so a lost, doubled or misplaced
  // line shows as a difference between the lists.
  for (const std::string& name : names) {
    reads.push_back("ReadLn(OldQuestionFile," + name + ");");
    traces.push_back("      TempDebugLinePtr^.line := '" + name + " = ' + A_" + name + ";");
  }
  EXPECT_EQ(g.starting_with("ReadLn("), reads);
  EXPECT_EQ(g.starting_with("      TempDebugLinePtr^.line"), traces);
  EXPECT_EQ(g.asked, names);
  EXPECT_EQ(g.starting_with("question2 := question2"), (Lines{"question2 := question2 + " + long_piece + ";"}));
  EXPECT_EQ(g.lines.back(), "END {of .IN1};");
}

}  // namespace

namespace {

// Line numbers of the worked example's text, from 1, with the item each was written for.
struct LineOrigin {
  std::size_t line;
  const char* text;
  // Counts from 1 like the list. 0 marks a line that belongs to no item, such as a heading or the
  // empty line that ends a section.
  std::size_t item;
};

TEST(IncludeText, EveryLineIsNotedWithItsItemAndTheTextStaysByteForByteTheSame) {
  const Generated plain(worked_example());
  // The map starts with a stale entry that must be gone afterwards. If the new entries were added
  // behind it, the map would be one longer than the text and every line would be out by one.
  question::IncludeLineMap map{99};
  EXPECT_EQ(include_text(worked_example(), question::default_widths(), map), plain.text);
  ASSERT_EQ(map.size(), plain.lines.size());
  for (const LineOrigin& o : {LineOrigin{1, "PROCEDURE Init_Question;", 0},
                              {2, "VAR", 0},
                              {5, "  ,I_APPLES", 1},
                              {10, "  ,R_TOTAL", 2},
                              {15, " ,A_I_APPLES", 1},
                              {17, "  ,FRUIT", 3},
                              {18, " : String;", 0},
                              {27, "ReadLn(OldQuestionFile,I_APPLES);", 1},
                              {39, "FRUIT := 'apples';", 3},
                              {44, "WriteLn(OldQuestionFile,FRUIT);", 3},
                              {49, "STR(I_APPLES:3,A_I_APPLES);", 1},
                              {52, "Trim_fore_aft(A_R_TOTAL);", 2},
                              {53, "", 0},
                              {56, "question := question + ' What do ' + A_I_APPLES+' apples at 0.25 each cost? ';", 4},
                              {58, " ", 5},
                              {69, "    TempPtr^.value := I_APPLES;", 5},
                              {71, "  END;", 5},
                              {72, "", 0},
                              {73, "true_answer := R_TOTAL;", 6},
                              {77, " WriteLn(OutFile,question);", 0},
                              {78, " WriteLn(OutFile,'I_APPLES = ',I_APPLES);", 1},
                              {80, " WriteLn(OutFile,'answer = ',R_TOTAL);", 6},
                              {94, "      TempDebugLinePtr^.line := 'I_APPLES = ' + A_I_APPLES;", 1},
                              {108, "      TempDebugLinePtr^.line := 'R_TOTAL = ' + A_R_TOTAL;", 2},
                              {122, "      TempDebugLinePtr^.line := 'R_TOTAL = ' + A_R_TOTAL;", 6},
                              {124, "END {of .IN1};", 0}}) {
    // Stops before the two lookups can run past the end. Line numbers count from 1 and the vectors
    // from 0, hence the minus one.
    ASSERT_LE(o.line, plain.lines.size());
    // Checked along with the item, so a row whose number has slipped after a change in the text
    // shows as such and not as a wrong item.
    EXPECT_EQ(plain.lines[o.line - 1], o.text) << "line " << o.line;
    EXPECT_EQ(map[o.line - 1], o.item) << "line " << o.line << ": " << o.text;
  }
}

}  // namespace
