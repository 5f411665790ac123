#pragma once
// Students' logs as the example kit's test program writes them, for the worked apples question and
// the addition (tests/support/check_questions.h): its trace block, then the kit's lines, one
// record a question asked.

#include <cstdio>
#include <string>

namespace results_testing {

// A real as Pascal's WriteLn writes it: " 1.5000000000000000E+000".
inline std::string pascal_real(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "% .16E", value);
  std::string real = text;
  const auto e = real.find('E');
  std::string exponent = real.substr(e + 2);
  while (exponent.size() < 3) exponent.insert(0, "0");
  return real.substr(0, e + 2) + exponent;
}

// One record of the apples question for a student with `apples`, whose reply was `reply`.
inline std::string apples_record(const std::string& student, int apples, const std::string& reply, bool right,
                                 const std::string& unit = "Q1") {
  const double total = apples * 0.25;
  const std::string n = std::to_string(apples), real = pascal_real(total);
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.2f", total);
  return "2027-01-04 10:15:02\n What do " + n + " apples at 0.25 each cost? \nI_APPLES = " + n + "\nR_TOTAL = " + real +
         "\nanswer = " + real + "\nquestion unit = " + unit + "\nstudent name = " + student + "\nsaved value = " + n +
         "\nsaved value = " + real + "\nsaved value = apples\nstudent answer = " + reply + "\n" +
         (right ? "right" : "wrong") + "\nI_APPLES = " + n + "\nR_TOTAL = " + shown + "\nR_TOTAL = " + shown + "\n";
}

// One record of the addition for a student given `a` and `b`, whose reply was `reply`.
inline std::string addition_record(const std::string& student, int a, int b, const std::string& reply) {
  const std::string sa = std::to_string(a), sb = std::to_string(b), sum = std::to_string(a + b);
  return "2027-01-04 10:16:00\nAdd " + sa + " and " + sb + ".\nI_A = " + sa + "\nI_B = " + sb + "\nI_SUM = " + sum +
         "\nanswer = " + sum + "\nquestion unit = Q2\nstudent name = " + student + "\nsaved value = " + sa +
         "\nsaved value = " + sb + "\nsaved value = " + sum + "\nstudent answer = " + reply + "\n" +
         (reply == sum ? "right" : "wrong") + "\nI_A = " + sa + "\nI_B = " + sb + "\nI_SUM = " + sum + "\nI_SUM = " +
         sum + "\n";
}

}  // namespace results_testing
