#pragma once
// One draw of a question as the check sees it: the values, texts and answers the student would
// get, or the run-time error that ended the draw.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace check {

struct DrawnWrongAnswer {
  double value = 0;
  // CP437, as the student reads it.
  std::string remark;
  // The test program cannot tell a reply of this value from the answer.
  bool equals_answer = false;
  // The number (from 1, among the wrong answers) of the first earlier wrong answer it cannot
  // be told from; 0 when there is none.
  std::size_t equals_wrong_answer = 0;
};

struct DrawnVariable {
  std::string name;
  // As the variable holds it: an integer's digits, a real in decimal to fifteen significant
  // digits, a string's characters (CP437).
  std::string value;
};

struct DrawnInstance {
  // From 1.
  std::size_t draw = 0;
  // The seed Random started from in this draw.
  std::uint32_t seed = 0;

  // The draw failed: a run-time error ended it, its text ("Division by zero") and the exception
  // class that carried it; or it ran into a limit, called Halt, was ended by a signal, or left
  // the question text or the answer unset, which `error` says in words ("calls Halt") with no
  // class. The line of the include text where it happened (0: not known) and so the item (its
  // position, 0: none).
  bool failed = false;
  std::string error;
  std::string error_class;
  std::size_t error_line = 0;
  std::size_t error_item = 0;

  // The rest only for a draw that did not fail.
  // CP437: question and question2 joined, as the test program shows them.
  std::string question;
  // question or question2 is full (255 characters), so a longer text was cut there.
  bool text_cut = false;
  // The draw set the answer.
  bool answer_set = false;
  double answer = 0;
  std::vector<DrawnWrongAnswer> wrong_answers;
  // The integer, real and string variables in list order.
  std::vector<DrawnVariable> variables;
};

}  // namespace check
