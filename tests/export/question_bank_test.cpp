// Numbers in the bank: plain decimal notation to 15 significant digits, which every importer reads.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "export/question_bank.h"

namespace {

struct NumberCase {
  double value;
  const char* text;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.text; }

class BankNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(BankNumber, IsWrittenInPlainDecimalsTo15SignificantDigits) {
  EXPECT_EQ(exporting::bank_number(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, BankNumber,
                         ::testing::Values(NumberCase{1.75, "1.75"}, NumberCase{7, "7"}, NumberCase{-3, "-3"},
                                           NumberCase{0, "0"}, NumberCase{-0.0, "0"}, NumberCase{0.005, "0.005"},
                                           // the binary error of a sum is below the 15th digit
                                           NumberCase{0.1 + 0.2, "0.3"}, NumberCase{2.0 / 3.0, "0.666666666666667"},
                                           NumberCase{-2.0 / 3.0, "-0.666666666666667"},
                                           // rounding that carries into a new digit
                                           NumberCase{99999.9999999999999, "100000"},
                                           NumberCase{0.99999999999999999, "1"},
                                           // no exponent however large or small
                                           NumberCase{1e20, "100000000000000000000"},
                                           NumberCase{123456789012345678.0, "123456789012346000"},
                                           NumberCase{1.25e-7, "0.000000125"}, NumberCase{-4.5e-10, "-0.00000000045"},
                                           NumberCase{32767, "32767"}, NumberCase{-32768, "-32768"}));

}  // namespace
