// The arguments after quill --export: what each form gives, and the faults a teacher can make.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "editor/export_options.h"

namespace {

using KUPROCS::ExportFormat;
using KUPROCS::ExportOptions;

// Holds either the options or the fault's message, so each test first asserts which of the two it
// got.
std::variant<ExportOptions, std::string> parse(const std::vector<std::string>& arguments) {
  return KUPROCS::parse_export_options(arguments);
}

TEST(ExportOptions, DefaultsToTwentyDrawsOfAMomentsSeedOnStandardOutput) {
  const auto parsed = parse({"gift", "Q1.LIB"});
  // The message is fetched only when the assertion fails, which is when the variant holds the
  // string. The assertion also ends the test before the next line could throw.
  ASSERT_TRUE(std::holds_alternative<ExportOptions>(parsed)) << std::get<std::string>(parsed);
  const auto& options = std::get<ExportOptions>(parsed);
  EXPECT_EQ(options.format, ExportFormat::gift);
  EXPECT_EQ(options.library, "Q1.LIB");
  EXPECT_EQ(options.draws, 20);
  // No seed is kept apart from seed 0, which is a value the option accepts.
  EXPECT_FALSE(options.seed);
  EXPECT_FALSE(options.output);
}

TEST(ExportOptions, TakesEachOptionInEitherFormAndInAnyOrder) {
  // Long options take their value as the next argument or after an equals sign, -o as the next
  // argument or joined on. The library may stand before, between or after them.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"moodle-xml", "Q1.LIB", "--draws", "5", "--seed", "77", "-o", "bank.xml"},
        {"moodle-xml", "--seed=77", "-obank.xml", "Q1.LIB", "--draws=5"},
        {"moodle-xml", "-o", "bank.xml", "--draws", "5", "Q1.LIB", "--seed", "77"}}) {
    const auto parsed = parse(arguments);
    ASSERT_TRUE(std::holds_alternative<ExportOptions>(parsed)) << std::get<std::string>(parsed);
    const auto& options = std::get<ExportOptions>(parsed);
    EXPECT_EQ(options.format, ExportFormat::moodle_xml);
    EXPECT_EQ(options.library, "Q1.LIB");
    EXPECT_EQ(options.draws, 5);
    // An unset optional is unequal to any value, so this also checks that the seed was given.
    EXPECT_EQ(options.seed, 77u);
    EXPECT_EQ(options.output, "bank.xml");
  }
}

struct FaultCase {
  std::vector<std::string> arguments;
  const char* message;
};

// GoogleTest finds this by its parameter's type and prints the message instead of the raw bytes of
// the case.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.message; }

class ExportOptionFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ExportOptionFaults, AreNamedInTheMessage) {
  const auto parsed = parse(GetParam().arguments);
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  EXPECT_EQ(std::get<std::string>(parsed), GetParam().message);
}

// The numbers sit just outside the ranges: 0 and 100001 for the draws, -1 and 4294967296, which is
// 2^32, for the seed. The -1 is taken as the seed's value, not as an option, and an empty name
// after -o counts as none.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ExportOptionFaults,
    ::testing::Values(
        FaultCase{{}, "--export needs a format: gift or moodle-xml"},
        FaultCase{{"qti", "Q1.LIB"}, "unknown export format 'qti': gift or moodle-xml"},
        FaultCase{{"gift"}, "--export needs a question library file"},
        FaultCase{{"gift", "Q1.LIB", "Q2.LIB"}, "one question library file only: 'Q1.LIB' and 'Q2.LIB'"},
        FaultCase{{"gift", "Q1.LIB", "--draws"}, "--draws needs a value"},
        FaultCase{{"gift", "Q1.LIB", "--draws", "0"}, "--draws takes a whole number from 1 to 100000, not '0'"},
        FaultCase{{"gift", "Q1.LIB", "--draws=12x"}, "--draws takes a whole number from 1 to 100000, not '12x'"},
        FaultCase{{"gift", "Q1.LIB", "--draws", "100001"},
                  "--draws takes a whole number from 1 to 100000, not '100001'"},
        FaultCase{{"gift", "Q1.LIB", "--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295, not '-1'"},
        FaultCase{{"gift", "Q1.LIB", "--seed", "4294967296"},
                  "--seed takes a whole number from 0 to 4294967295, not '4294967296'"},
        FaultCase{{"gift", "Q1.LIB", "-o", ""}, "-o needs a file name"},
        FaultCase{{"gift", "Q1.LIB", "--verbose"}, "unknown option '--verbose'"}));

}  // namespace
