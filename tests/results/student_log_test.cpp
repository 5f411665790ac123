// Students' logs read back: the records as the kit writes them, and damaged logs read as far as
// they can be, every part left out named by its lines.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "results/student_log.h"
#include "tests/results/kit_log.h"

namespace {

using results::read_student_log;
using results_testing::apples_record;

TEST(StudentLog, ARecordAsTheKitWritesItComesBackWhole) {
  const std::string text = apples_record("Ann Lee", 6, "1.50", true) + apples_record("Bob", 3, "", false, "Q2");
  const results::StudentLog log = read_student_log(text);
  // The message is evaluated only when the assertion fails, so front() is not called on an empty
  // list.
  ASSERT_TRUE(log.skipped.empty()) << log.skipped.front().why;
  ASSERT_EQ(log.records.size(), 2u);
  const results::LogRecord& ann = log.records[0];
  EXPECT_EQ(ann.line, 1u);
  EXPECT_EQ(ann.time_stamp, "2027-01-04 10:15:02");
  EXPECT_EQ(ann.text, " What do 6 apples at 0.25 each cost? ");
  // The trace ends at the question unit, so it holds I_APPLES, R_TOTAL and answer. The debug lines
  // after right or wrong repeat the first two names and must not be added to it.
  ASSERT_EQ(ann.traced.size(), 3u);
  EXPECT_EQ(ann.traced[0].name, "I_APPLES");
  EXPECT_EQ(ann.traced[0].value, 6);
  EXPECT_EQ(ann.traced[1].name, "R_TOTAL");
  EXPECT_EQ(ann.traced[1].value, 1.5);
  EXPECT_EQ(ann.traced[2].name, "answer");
  EXPECT_EQ(ann.answer(), 1.5);
  EXPECT_EQ(ann.unit, "Q1");
  EXPECT_EQ(ann.student, "Ann Lee");
  // Saved values stay text as logged, so the real keeps the blank that Pascal writes in front of
  // it, while the traced values above are compared as numbers.
  EXPECT_EQ(ann.saved, (std::vector<std::string>{"6", " 1.5000000000000000E+000", "apples"}));
  // The reply is kept as typed, 1.50, beside the number it stands for, 1.5.
  EXPECT_EQ(ann.reply, "1.50");
  EXPECT_EQ(ann.reply_value(), 1.5);
  EXPECT_TRUE(ann.right);
  const results::LogRecord& bob = log.records[1];
  EXPECT_EQ(bob.line, 16u);
  EXPECT_EQ(bob.unit, "Q2");
  EXPECT_EQ(bob.reply, "");
  EXPECT_FALSE(bob.reply_value()) << "no number given";
  EXPECT_FALSE(bob.right);
}

TEST(StudentLog, LinesEndedByCarriageReturnAndLineFeedReadTheSame) {
  std::string text = apples_record("Ann", 6, "6", false);
  // Each insertion pushes the line feed to at + 1, so the search goes on from at + 2; from at + 1
  // it would find the same line feed again and never end.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
  const results::StudentLog log = read_student_log(text);
  ASSERT_EQ(log.records.size(), 1u);
  EXPECT_TRUE(log.skipped.empty());
  EXPECT_EQ(log.records[0].student, "Ann");
  EXPECT_EQ(log.records[0].saved.back(), "apples");
}

// The lines of a record, cut before `line` (from 1), or with that line put another way.
std::string cut_before(std::size_t line) {
  // Steps over line - 1 line feeds and keeps what comes before: cut_before(4) holds three lines
  // and ends within the trace. The line may be 1, for nothing, up to 16, for the whole record;
  // beyond that find gives npos, and adding 1 wraps the position to 0.
  const std::string record = apples_record("Cy", 4, "2", false);
  std::size_t at = 0;
  for (std::size_t l = 1; l < line; ++l) at = record.find('\n', at) + 1;
  return record.substr(0, at);
}

// Takes a line from 1 to 15. Its line feed stays, so the record keeps its 15 lines and the line
// numbers expected below hold.
std::string with_line(std::size_t line, const std::string& text) {
  std::string record = apples_record("Cy", 4, "2", false);
  std::size_t at = 0;
  for (std::size_t l = 1; l < line; ++l) at = record.find('\n', at) + 1;
  return record.replace(at, record.find('\n', at) - at, text);
}

TEST(StudentLog, ADamagedLogIsReadAsFarAsItCanBeEachPartLeftOutNamedByItsLines) {
  const std::string ann = apples_record("Ann", 6, "1.5", true);  // 15 lines
  const std::string bob = apples_record("Bob", 3, "3", false);
  struct Skipped {
    std::size_t first, last;
    const char* why;
  };
  const struct {
    const char* what;
    std::string log;
    std::vector<std::string> students;
    std::vector<Skipped> skipped;
  } cases[] = {
      {"the time stamp alone", ann + cut_before(2) + bob, {"Ann", "Bob"}, {{16, 16, "a record cut short"}}},
      {"ended while the student was asked", ann + cut_before(11) + bob, {"Ann", "Bob"},
       {{16, 25, "a record cut short"}}},
      {"cut in the trace at the end", ann + cut_before(4), {"Ann"}, {{16, 18, "a record cut short"}}},
      {"without right or wrong", ann + cut_before(12), {"Ann"}, {{16, 26, "a record cut short"}}},
      {"cut among the debug lines: nothing the record needs is lost", cut_before(14) + bob, {"Cy", "Bob"}, {}},
      {"lines before the first record", "hello\nworld\n" + ann, {"Ann"}, {{1, 2, "lines that are no record"}}},
      {"a line after a record", ann + "extra\n" + bob, {"Ann", "Bob"}, {{16, 16, "lines that are no record"}}},
      {"lines at the end", ann + "x\ny\nz\n", {"Ann"}, {{16, 18, "lines that are no record"}}},
      {"a reply that is no number", ann + with_line(11, "student answer = =1+1") + bob, {"Ann", "Bob"},
       {{16, 30, "a record not as the test program writes it"}}},
      {"a traced value that is no number", with_line(3, "I_APPLES = four") + bob, {"Bob"},
       {{1, 15, "a record not as the test program writes it"}}},
      {"neither right nor wrong", with_line(12, "maybe") + bob, {"Bob"},
       {{1, 15, "a record not as the test program writes it"}}},
      {"no unit", with_line(6, "unit = Q1") + bob, {"Bob"}, {{1, 15, "a record not as the test program writes it"}}},
      {"no log at all", "binary\x01\x02 stuff\n", {}, {{1, 1, "lines that are no record"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const results::StudentLog log = read_student_log(c.log);
    std::vector<std::string> students;
    for (const results::LogRecord& record : log.records) students.push_back(record.student);
    EXPECT_EQ(students, c.students);
    // The loop below indexes both lists by the expected count, so a differing size has to end the
    // test here.
    ASSERT_EQ(log.skipped.size(), c.skipped.size());
    for (std::size_t i = 0; i < c.skipped.size(); ++i) {
      EXPECT_EQ(log.skipped[i].first_line, c.skipped[i].first);
      EXPECT_EQ(log.skipped[i].last_line, c.skipped[i].last);
      EXPECT_EQ(log.skipped[i].why, c.skipped[i].why);
    }
  }
}

// The whole text must be a number. A leading blank and a bare point at either end are accepted,
// but an exponent needs digits. Hexadecimal, inf and nan, which C's strtod would take, must give
// no value.
TEST(StudentLog, NumbersAreReadAsPascalWritesAndReadsThem) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"12", 12.0},
               {" 7.5000000000000000E-001", 0.75},
               {"-3", -3.0},
               {"+2.5", 2.5},
               {"1e3", 1000.0},
               {" 1.0000000000000001E-001", 0.1},
               {"3.", 3.0},
               {".5", 0.5},
               {"", std::nullopt},
               {"-", std::nullopt},
               {"1e", std::nullopt},
               {"1,5", std::nullopt},
               {"0x10", std::nullopt},
               {"inf", std::nullopt},
               {"nan", std::nullopt},
               {"=1+1", std::nullopt},
               {"1 2", std::nullopt}};
  // The comparison is exact: 17 significant digits bring back the very same double, so
  // 1.0000000000000001E-001 has to equal 0.1.
  for (const auto& c : cases) EXPECT_EQ(results::pascal_number(c.text), c.value) << c.text;
}

}  // namespace
