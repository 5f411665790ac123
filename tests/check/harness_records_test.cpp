// Reading the check harness's records and the compiler's first error.

#include <gtest/gtest.h>

#include <string>

#include "check/compiler_messages.h"
#include "check/harness_records.h"

namespace {

using check::first_compiler_error;
using check::read_harness_records;

// Three draws as the harness writes them: D opens a draw with its number and seed, a lone full
// stop closes it. Texts are in hexadecimal, so that blanks and any byte can stand in a field, and
// numbers are the bits of a double: 3FFC000000000000 is 1.75. The draws are a sound one, one that
// fails in the question, and one that fails in the kit.
const std::string kThreeDraws =
    "D 1 4294967295\n"
    "Q 20E9 FF00\n"
    "A 3FFC000000000000\n"
    "W 401C000000000000 0 0 \n"
    "W 401C000000000000 1 1 41\n"
    "V 37\n"
    "V \n"
    ".\n"
    "D 2 0\n"
    "F 4544697642795A65726F 4469766973696F6E206279207A65726F 5155455354494F4E2E494E31 38\n"
    ".\n"
    "D 3 1\n"
    "F 45526167654572726F72 52616E6765 544553544B49542E504153 112 41 39\n"
    ".\n";

TEST(HarnessRecords, EveryByteAndEveryBitComeBack) {
  // E is the mark that all draws were made. It is added here because the text alone would count as
  // a run that was cut.
  const auto records = read_harness_records(kThreeDraws + "E\n");
  ASSERT_TRUE(records);
  EXPECT_EQ(records->end, check::RecordsEnd::all_drawn);
  const auto& draws = records->draws;
  ASSERT_EQ(draws.size(), 3u);
  const auto& first = draws[0];
  // The largest seed that fits in 32 bits; one more is refused in a test below.
  EXPECT_EQ(first.instance.seed, 4294967295u);
  // The two fields of Q are joined into one question. The length is given because the text ends in
  // a zero byte, at which a plain literal would stop.
  EXPECT_EQ(first.instance.question, std::string(" \xE9\xFF\0", 4));
  EXPECT_FALSE(first.instance.text_cut);
  EXPECT_TRUE(first.instance.answer_set);
  EXPECT_EQ(first.instance.answer, 1.75);
  ASSERT_EQ(first.instance.wrong_answers.size(), 2u);
  EXPECT_EQ(first.instance.wrong_answers[0].remark, "");
  EXPECT_TRUE(first.instance.wrong_answers[1].equals_answer);
  // Wrong answers are counted from 1 here, and 0 means that it equals none before it.
  EXPECT_EQ(first.instance.wrong_answers[1].equals_wrong_answer, 1u);
  // The second V has nothing after its blank: an empty saved value is kept and not skipped, so the
  // values stay in their places.
  EXPECT_EQ(first.saved_values, (std::vector<std::string>{"7", ""}));
  const auto& second = draws[1];
  EXPECT_TRUE(second.instance.failed);
  EXPECT_EQ(second.instance.error, "Division by zero");
  EXPECT_EQ(second.instance.error_class, "EDivByZero");
  EXPECT_EQ(second.error_source, "QUESTION.IN1");
  EXPECT_EQ(second.instance.error_line, 38u);
  // The F record ends with the line of the error, 38; the call lines would be the numbers after
  // it.
  EXPECT_TRUE(second.call_lines.empty());
  // A failure inside the kit, and the question's calls that led there, nearest first.
  const auto& third = draws[2];
  EXPECT_EQ(third.error_source, "TESTKIT.PAS");
  EXPECT_EQ(third.instance.error_line, 112u);
  EXPECT_EQ(third.call_lines, (std::vector<std::size_t>{41, 39}));
  // A run without a single draw is still well formed if it has its end mark.
  EXPECT_EQ(read_harness_records("E\n")->draws.size(), 0u);
}

TEST(HarnessRecords, ADrawWithoutAnAnswerOrWithAFullQuestionVariableIsMarked) {
  // 510 hexadecimal digits are 255 bytes, the most a Pascal short string holds. A variable that is
  // full may have lost the end of its text, so the draw is marked whichever of the two it is.
  const std::string full(510, 'A');
  const auto records =
      read_harness_records("D 1 5\nQ 41 42\n.\nD 2 6\nQ " + full + " \n.\nD 3 7\nQ  " + full + "\n.\n");
  ASSERT_TRUE(records);
  ASSERT_EQ(records->draws.size(), 3u);
  EXPECT_EQ(records->draws[0].instance.question, "AB");
  EXPECT_FALSE(records->draws[0].instance.answer_set);
  EXPECT_FALSE(records->draws[0].instance.text_cut);
  EXPECT_TRUE(records->draws[1].instance.text_cut);
  EXPECT_TRUE(records->draws[2].instance.text_cut);
  EXPECT_EQ(records->draws[2].instance.question.size(), 255u);
}

TEST(HarnessRecords, ARunEndsWithItsMarkOrWhereTheHarnessWasEndedInADraw) {
  // The 4 is the number the first draw must have, as in a run that goes on after earlier draws.
  // The H record holds only the call lines, and a halted draw counts as failed as well. R asks for
  // another start.
  const auto halted = read_harness_records("D 4 9\nH 37 20\n.\nR\n", 4);
  ASSERT_TRUE(halted);
  EXPECT_EQ(halted->end, check::RecordsEnd::start_again);
  ASSERT_EQ(halted->draws.size(), 1u);
  EXPECT_EQ(halted->draws[0].instance.draw, 4u);
  EXPECT_TRUE(halted->draws[0].halted);
  EXPECT_TRUE(halted->draws[0].instance.failed);
  EXPECT_EQ(halted->draws[0].call_lines, (std::vector<std::size_t>{37, 20}));
  // Whatever was written of the draw that was running is not a draw made.
  for (const char* cut :
       {"", "D 1 5\n", "D 1 5\nQ 41 42\nA 3FF", "D 1 5\nQ 41 42\n.\nD 2 6\nQ 41 42\n.", "D 1 5\nQ 41 42\n.\nE"}) {
    const auto records = read_harness_records(cut);
    ASSERT_TRUE(records) << cut;
    // A line counts only with its line end: the last text stops after "E" without one, so it has
    // no end mark and is cut like the others.
    EXPECT_EQ(records->end, check::RecordsEnd::cut) << cut;
    // Only the two texts with a first draw closed by its full stop give a draw. The second draw in
    // one of them has a full stop without a line end and is not counted.
    EXPECT_EQ(records->draws.size(), std::string(cut).starts_with("D 1 5\nQ 41 42\n.") ? 1u : 0u) << cut;
  }
}

TEST(HarnessRecords, AnythingTheHarnessDoesNotWriteIsRefused) {
  // Every line here is complete, so none of these can pass for a run that was cut: each must be
  // refused as a whole, even where a sound draw comes before the fault.
  for (const char* bad : {
           "D 2 5\n.\n",                                          // draws out of order
           "D 1 4294967296\n.\n",                                 // seed past 32 bits
           "D 1 5\nQ 4 \n.\n",                                    // half a byte
           "D 1 5\nQ 4G \n.\n",                                   // not hexadecimal
           "D 1 5\nQ 41\n.\n",                                    // question without question2
           "D 1 5\nA 3FFC\n.\n",                                  // too few bits
           "D 1 5\nA 3FFC000000000000\nA 3FFC000000000000\n.\n",  // two answers
           "D 1 5\nW 401C000000000000 2 0 41\n.\n",               // a flag that is neither 0 nor 1
           "D 1 5\nW 401C000000000000 0 1 41\n.\n",               // equal to a wrong answer before the first
           "D 1 5\nF 41 41 41 x\n.\n",                            // a line that is no number
           "D 1 5\nF 41 41 41 3 y\n.\n",                          // a call line that is no number
           "D 1 5\nH 3 y\n.\n",                                   // a Halt's call line that is no number
           "D 1 5\nF 41 41 41 3\nQ 41 \n.\n",                     // values after a failure
           "D 1 5\nX 41\n.\n",                                    // unknown tag
           "D 1 5\nQ  41 \n.\n",                                  // two blanks
           "D 1 5\n.\nE\nD 2 6\n.\n",                             // draws after the mark
           "D 1 5\n.\nR\nR\n",                                    // two marks
       })
    EXPECT_FALSE(read_harness_records(bad)) << bad;
}

TEST(CompilerMessages, TheFirstErrorWithAPlaceWinsOverEarlierOnesWithout) {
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
  EXPECT_TRUE(check::is_expected_but_found(e->message));
  EXPECT_FALSE(check::is_expected_but_found("Illegal expression"));

  // With no place anywhere the first error is still given, with an empty file name and without the
  // word "Error:" before its message.
  const auto placeless = first_compiler_error("Error: /usr/bin/ppcx64 returned an error exitcode\nFatal: x\n");
  ASSERT_TRUE(placeless);
  EXPECT_EQ(placeless->file, "");
  EXPECT_EQ(placeless->message, "/usr/bin/ppcx64 returned an error exitcode");
  EXPECT_FALSE(first_compiler_error("Linking QCHECK\n3 note(s) issued\n"));
  // The directory's name has parentheses too, so the place must be read from the pair that holds
  // line and column, not from the first one.
  const auto path = first_compiler_error("/tmp/a (1)/QUESTION.IN1(7,3) Error: Identifier not found \"X\"\n");
  ASSERT_TRUE(path);
  EXPECT_EQ(path->file, "/tmp/a (1)/QUESTION.IN1");
  EXPECT_EQ(path->line, 7u);
}

TEST(CompilerMessages, ACompilerThatFailsWithoutAPlaceIsKnownByItsOwnFirstErrorNotItsBanner) {
  // The line wanted is the one after the notice of the exception, which names what went wrong. The
  // error about ppcx64 at the end only says that the compiler failed.
  EXPECT_EQ(check::compiler_failure_line("Target OS: Linux for x86-64\n"
                                   "Compiling QCHECK.PAS\n"
                                   "An unhandled exception occurred at $0000000000431234:\n"
                                   "EAccessViolation: Access violation\r\n"
                                   "  $0000000000431234\n"
                                   "Error: /usr/bin/ppcx64 returned an error exitcode\n"),
            "EAccessViolation: Access violation");
  // With nothing but the banner there is no line to give, and the result is empty.
  EXPECT_EQ(check::compiler_failure_line("Target OS: Linux for x86-64\nCompiling QCHECK.PAS\n"), "");
  // Here the line is given whole, with its "Fatal:", unlike the message of first_compiler_error;
  // of three errors the first is the cause and the others follow from it.
  EXPECT_EQ(check::compiler_failure_line("Fatal: Can't find unit system used by QCHECK\n"
                                         "Fatal: Compilation aborted\n"
                                         "Error: /usr/bin/ppcx64 returned an error exitcode\n"),
            "Fatal: Can't find unit system used by QCHECK");
}

}  // namespace
