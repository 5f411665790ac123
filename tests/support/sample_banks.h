#pragma once
// Question banks for the writers' tests: the apples question of the walk-through, one whose texts
// hold every character the formats treat specially, one whose blanks stand between characters
// that XML writes as references and letters beyond ASCII, and one whose remarks begin with
// brackets; any of them offered as choices; and the apples question's versions as GIFT writes them.

#include <ostream>
#include <vector>

#include "export/question_bank.h"

namespace exporting {
// Names a bank in the names of the tests it is a parameter of.
inline void PrintTo(const QuestionBank& bank, std::ostream* os) { *os << bank.name; }
}  // namespace exporting

namespace export_testing {

inline exporting::QuestionBank apples_bank() {
  return {"Q1",
          42,
          {{1, "What do 7 apples at 0.25 each cost?", 1.75, {{7, "That is the number of apples"}}, 42},
           {2, "What do 3 apples at 0.25 each cost?", 0.75, {{3, "That is the number of apples"}}, 43}}};
}

// The two versions of apples_bank() in GIFT, as they follow the category: 7 apples, then 3.
inline constexpr const char* kApplesGiftVersions =
    "::Q1 \\#1::[plain]What do 7 apples at 0.25 each cost? {#\n"
    "\t=1.75:0.005\n"
    "\t=%0%7:0.005#That is the number of apples\n"
    "}\n"
    "\n"
    "::Q1 \\#2::[plain]What do 3 apples at 0.25 each cost? {#\n"
    "\t=0.75:0.005\n"
    "\t=%0%3:0.005#That is the number of apples\n"
    "}\n"
    "\n";

inline exporting::QuestionBank awkward_bank() {
  return {
      "A#1:{x}--y",
      7,
      {{3,
        "Is ~x = {a#b} \\ c: <tag> & \"q\" 'r' in \xC3\xA9t\xC3\xA9 \xE2\x95\x94\xE2\x95\x90?",
        -123456.789012345,
        {{0.000000125, "Not \\ ~ = # { } : <b>&amp;</b> \xE2\x88\x9A"}, {100000000000000000000.0, ""}, {-7, "Don't"}}},
       {5, "", 3, {}}}};
}

// The text of the bank below: a & <b> "x" é ½.
inline constexpr const char* kBlanksText = "a & <b> \"x\" \xC3\xA9 \xC2\xBD";

inline exporting::QuestionBank blanks_bank() { return {"a & b", 3, {{1, kBlanksText, 2, {{3, kBlanksText}}}}}; }

// Remarks that begin with a bracket, which a platform reading GIFT would take for a format of
// its own where it names one.
inline exporting::QuestionBank bracketed_bank() {
  return {"Q2",
          9,
          {{1,
            "How many eggs go into each basket?",
            4,
            {{5, "[html]<i>Too big</i>"}, {3, "[markdown]*Too small*"}, {6, "[see page 3] and count again"}},
            9}}};
}

// The bank offered as choices; a version without a wrong answer cannot be, and is left out.
inline exporting::QuestionBank offered_as_choices(exporting::QuestionBank bank) {
  bank.choices = true;
  std::erase_if(bank.questions, [](const exporting::BankQuestion& q) { return q.wrong_answers.empty(); });
  return bank;
}

// Each of the banks above, offered as choices or not.
inline std::vector<exporting::QuestionBank> sample_banks(bool choices) {
  std::vector<exporting::QuestionBank> banks = {apples_bank(), awkward_bank(), blanks_bank(), bracketed_bank()};
  if (choices)
    for (exporting::QuestionBank& bank : banks) bank = offered_as_choices(bank);
  return banks;
}

}  // namespace export_testing
