// Reading the check harness's records and the compiler's first error.

#include <gtest/gtest.h>

#include <string>

#include "editor/check/compiler_messages.h"
#include "editor/check/harness_records.h"

namespace {

using KUPROCS::first_compiler_error;
using KUPROCS::read_harness_records;

// Two draws as the harness writes them: D opens a draw with its number and seed, and a full stop
// alone closes it. Text is hexadecimal, two digits a byte, so 20E9FF00 is four bytes, the last of
// them zero. Numbers are the bits of a double: 3FFC000000000000 is 1.75 and 401C000000000000 is 7.
// The second draw failed, so F stands in place of the values.
const std::string kTwoDraws =
    "D 1 4294967295\n"
    "Q 20E9FF00\n"
    "A 3FFC000000000000\n"
    "W 401C000000000000 0 0 \n"
    "W 401C000000000000 1 1 41\n"
    "V 37\n"
    "V \n"
    ".\n"
    "D 2 0\n"
    "F 4544697642795A65726F 4469766973696F6E206279207A65726F 5155455354494F4E2E494E31 38\n"
    ".\n";

TEST(HarnessRecords, EveryByteAndEveryBitComeBack) {
  const auto draws = read_harness_records(kTwoDraws);
  ASSERT_TRUE(draws);
  ASSERT_EQ(draws->size(), 2u);
  const auto& first = (*draws)[0];
  EXPECT_EQ(first.instance.seed, 4294967295u);
  // The length 4 is given because the text ends in a zero byte, which a string built from the
  // literal alone would lose.
  EXPECT_EQ(first.instance.question, std::string(" \xE9\xFF\0", 4));
  EXPECT_EQ(first.instance.answer, 1.75);
  ASSERT_EQ(first.instance.wrong_answers.size(), 2u);
  EXPECT_EQ(first.instance.wrong_answers[0].remark, "");
  // The flag is taken from the record and not worked out: 7 is marked equal to an answer of 1.75
  // here, and the reader passes that on.
  EXPECT_TRUE(first.instance.wrong_answers[1].equals_answer);
  EXPECT_EQ(first.instance.wrong_answers[1].equals_wrong_answer, 1u);
  EXPECT_EQ(first.saved_values, (std::vector<std::string>{"7", ""}));
  const auto& second = (*draws)[1];
  EXPECT_TRUE(second.instance.failed);
  EXPECT_EQ(second.instance.error, "Division by zero");
  EXPECT_EQ(second.instance.error_class, "EDivByZero");
  EXPECT_EQ(second.error_source, "QUESTION.IN1");
  EXPECT_EQ(second.instance.error_line, 38u);
  // No text at all is a run of no draws, not a refusal.
  EXPECT_EQ(read_harness_records("")->size(), 0u);
}

TEST(HarnessRecords, AnythingTheHarnessDoesNotWriteIsRefused) {
  // But for the first two, the records end properly, so that the fault named beside them is what
  // gets them refused.
  for (const char* bad : {
           "D 1 5\n",                         // cut before its end
           "D 1 5\n.",                        // last line without its end
           "D 2 5\n.\n",                      // draws out of order
           "D 1 4294967296\n.\n",             // seed past 32 bits
           "D 1 5\nQ 4\n.\n",                 // half a byte
           "D 1 5\nQ 4G\n.\n",                // not hexadecimal
           "D 1 5\nA 3FFC\n.\n",              // too few bits
           "D 1 5\nW 401C000000000000 2 0 41\n.\n",  // a flag that is neither 0 nor 1
           "D 1 5\nW 401C000000000000 0 1 41\n.\n",  // equal to a wrong answer before the first
           "D 1 5\nF 41 41 41 x\n.\n",        // a line that is no number
           "D 1 5\nF 41 41 41 3\nQ 41\n.\n",  // values after a failure
           "D 1 5\nX 41\n.\n",                // unknown tag
           "D 1 5\nQ  41\n.\n",               // two blanks
       })
    EXPECT_FALSE(read_harness_records(bad)) << bad;
}

TEST(CompilerMessages, TheFirstErrorWithAPlaceWinsOverEarlierOnesWithout) {
  // The note has a place too but is no error. Line ends are mixed, and the message must come back
  // without its carriage return.
  const auto e = first_compiler_error(
      "Free Pascal Compiler version 3.2.2\r\n"
      "Compiling QCHECK.PAS\n"
      "QUESTION.IN1(9,2) Note: Local variable \"dummy_r\" not used\n"
      "QUESTION.IN1(38,25) Fatal: Syntax error, \";\" expected but \"identifier FRUIT\" found\r\n"
      "QUESTION.IN1(40,1) Error: Illegal expression\n"
      "Fatal: Compilation aborted\n");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->file, "QUESTION.IN1");
  EXPECT_EQ(e->line, 38u);
  EXPECT_EQ(e->column, 25u);
  EXPECT_EQ(e->message, "Syntax error, \";\" expected but \"identifier FRUIT\" found");
  EXPECT_TRUE(KUPROCS::is_expected_but_found(e->message));
  EXPECT_FALSE(KUPROCS::is_expected_but_found("Illegal expression"));

  const auto placeless = first_compiler_error("Error: /usr/bin/ppcx64 returned an error exitcode\nFatal: x\n");
  ASSERT_TRUE(placeless);
  EXPECT_EQ(placeless->file, "");
  EXPECT_EQ(placeless->message, "/usr/bin/ppcx64 returned an error exitcode");
  EXPECT_FALSE(first_compiler_error("Linking QCHECK\n3 note(s) issued\n"));
  // The directory has a number in brackets of its own, so the place is the group right before the
  // word Error, not the first one.
  const auto path = first_compiler_error("/tmp/a (1)/QUESTION.IN1(7,3) Error: Identifier not found \"X\"\n");
  ASSERT_TRUE(path);
  EXPECT_EQ(path->file, "/tmp/a (1)/QUESTION.IN1");
  EXPECT_EQ(path->line, 7u);
}

}  // namespace
