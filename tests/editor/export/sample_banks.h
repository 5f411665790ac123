#pragma once
// Question banks for the writers' tests: the apples question of the walk-through, and one whose
// texts hold every character the formats treat specially.

#include <ostream>

#include "editor/export/question_bank.h"

namespace KUPROCS {
// Names a bank in the names of the tests it is a parameter of.
inline void PrintTo(const QuestionBank& bank, std::ostream* os) { *os << bank.name; }
}  // namespace KUPROCS

namespace export_testing {

inline KUPROCS::QuestionBank apples_bank() {
  return {"Q1",
          0.005,
          42,
          {{1, "What do 7 apples at 0.25 each cost?", 1.75, {{7, "That is the number of apples"}}},
           {2, "What do 3 apples at 0.25 each cost?", 0.75, {{3, "That is the number of apples"}}}}};
}

inline KUPROCS::QuestionBank awkward_bank() {
  return {"A#1:{x}--y",
          0,
          7,
          {{3,
            "Is ~x = {a#b} \\ c: <tag> & \"q\" 'r' in \xC3\xA9t\xC3\xA9 \xE2\x95\x94\xE2\x95\x90?",
            -123456.789012345,
            {{0.000000125, "Not \\ ~ = # { } : <b>&amp;</b> \xE2\x88\x9A"},
             {100000000000000000000.0, ""},
             {-7, "Don't"}}},
           {5, "", 3, {}}}};
}

}  // namespace export_testing
