// The rewriting of prototype lines into a question's unit.

#include <gtest/gtest.h>

#include <string>

#include "builder/unit_rewriting.h"

namespace {

// Feeds single prototype lines to KUTEST::rewrite_line and compares what would stand in the unit
// of a given question. The question's number goes into the names, and a callback supplies the
// include file when a line speaks of INITQUES. Later tests take up the 255-character limit, the
// repeated calls of that callback and the quoting of file names in the directive.
TEST(UnitRewriting, FirstMatchingRuleDecidesTheLine) {
  // The rows pin the order of the rules: in "{$UNDEF PROTO} unit PROTOovr;" the UNDEF rule wins
  // and the unit name stays. That rule changes one UNDEF and keeps the rest of the line, while a
  // quoted 'PROTO' replaces the line whole, indentation included. Lower-case spellings match
  // nothing.
  const struct {
    std::string prototype;
    std::string written;
  } cases[] = {
      {"unit PROTOovr;", "unit q2ovr;"},
      {"{$UNDEF NOTEST}", "{$DEFINE NOTEST}"},
      {"function PROTO(VAR grade : Integer):Boolean;", "function Q2(VAR grade : Integer):Boolean;"},
      {"  function PROTOTYPE anything", "function Q2(VAR grade : Integer):Boolean;"},
      {"'PROTO';", "'Q2';"},
      {"   Name := 'PROTO' + x;", "'Q2';"},
      {"{PROTO}", "{ Q } ;"},
      {"PROTO", "Q2"},
      {"    x := PROTO_count;", "Q2"},
      {"{$I INITQUES.IN1}", "{$I C:\\TESTS\\ADD.IN1}"},
      {"BEGIN", "BEGIN"},
      {"{$UNDEF A} {$UNDEF B}", "{$DEFINE A} {$UNDEF B}"},
      {"{$UNDEF PROTO} unit PROTOovr;", "{$DEFINE PROTO} unit PROTOovr;"},
      {"unit protoovr; {$i initques.in1}", "unit protoovr; {$i initques.in1}"},
      {"", ""},
  };
  int asked = 0;
  const auto include = [&] {
    ++asked;
    return std::string("C:\\TESTS\\ADD.IN1");
  };
  for (const auto& c : cases) EXPECT_EQ(KUTEST::rewrite_line(c.prototype, "2", include), c.written) << c.prototype;
  EXPECT_EQ(asked, 1) << "only the INITQUES line asks for an include file";
}

TEST(UnitRewriting, ResultsAreCutAt255Characters) {
  // 10 characters and 245 make 255. DEFINE is one letter longer than UNDEF, so the result would be
  // 256 and loses its last x.
  const std::string line = "{$UNDEF X}" + std::string(245, 'x');
  ASSERT_EQ(line.size(), 255u);
  const std::string written = KUTEST::rewrite_line(line, "1", [] { return std::string(); });
  EXPECT_EQ(written.size(), 255u);
  EXPECT_EQ(written, "{$DEFINE X}" + std::string(244, 'x'));
}

TEST(UnitRewriting, EveryIncludeLineAsksAgain) {
  int asked = 0;
  // Numbers its answers, so a name kept from the first call would show as Q1 in the second line.
  const auto include = [&] { return "/t/Q" + std::to_string(++asked) + ".IN1"; };
  EXPECT_EQ(KUTEST::rewrite_line("{$I INITQUES.IN1}", "3", include), "{$I /t/Q1.IN1}");
  EXPECT_EQ(KUTEST::rewrite_line("  (* INITQUES *)", "3", include), "{$I /t/Q2.IN1}");
}

// Inside quotes an apostrophe is doubled, so two in a row become four. Bytes beyond ASCII need no
// quotes by themselves. A brace matters because the directive itself stands between braces.
TEST(UnitRewriting, AnIncludeNameWithABlankOrAnApostropheIsQuotedAndOneWithABraceIsRefused) {
  const struct {
    std::string name;
    std::string directive;
  } cases[] = {
      {"/home/t/tests/SAMPLE.IN1", "{$I /home/t/tests/SAMPLE.IN1}"},
      {"/home/t/My Tests/SAMPLE.IN1", "{$I '/home/t/My Tests/SAMPLE.IN1'}"},
      {"/home/t/it's/SAMPLE.IN1", "{$I '/home/t/it''s/SAMPLE.IN1'}"},
      {"/home/t/Tom's ''Tests''/A.IN1", "{$I '/home/t/Tom''s ''''Tests''''/A.IN1'}"},
      {"/home/t/caf\xC3\xA9/Q.IN1", "{$I /home/t/caf\xC3\xA9/Q.IN1}"},
      {"/home/t/Caf\xC3\xA9 2/Q.IN1", "{$I '/home/t/Caf\xC3\xA9 2/Q.IN1'}"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(KUTEST::brace_in(c.name)) << c.name;
    EXPECT_EQ(KUTEST::include_directive(c.name), c.directive);
    EXPECT_EQ(KUTEST::rewrite_line("{$I INITQUES.IN1}", "1", [&] { return c.name; }), c.directive);
  }
  // With several braces in the name, the first one is returned.
  EXPECT_EQ(KUTEST::brace_in("/home/t/{odd}/Q.IN1"), '{');
  EXPECT_EQ(KUTEST::brace_in("/home/t/{odd/Q.IN1"), '{');
  EXPECT_EQ(KUTEST::brace_in("/home/t/odd}/Q.IN1"), '}');
}

}  // namespace
