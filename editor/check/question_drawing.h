#pragma once
// Drawing a question as the test program would for many students: its include text compiled
// with Free Pascal inside the check harness and run for a number of draws, each from a seed of
// its own, in a private temporary directory. The teacher's files (.SAV, .IN1, DR.TMP, anything
// in the current directory) are never read, written or erased.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/question/items.h"

namespace KUPROCS {

// How many draws a check makes unless told otherwise.
inline constexpr std::size_t DEFAULT_DRAWS = 1000;

// The largest number of draws a check or an export takes.
inline constexpr std::size_t MAX_DRAWS = 100'000;

struct DRAWN_WRONG_ANSWER {
  double value = 0;
  // CP437, as the student reads it.
  std::string remark;
  // The test program cannot tell a reply of this value from the answer.
  bool equals_answer = false;
  // The number (from 1, among the wrong answers) of the first earlier wrong answer it cannot
  // be told from; 0 when there is none.
  std::size_t equals_wrong_answer = 0;
};

struct DRAWN_VARIABLE {
  std::string name;
  // As the variable holds it: an integer's digits, a real in decimal to fifteen significant
  // digits, a string's characters (CP437).
  std::string value;
};

struct DRAWN_INSTANCE {
  // From 1.
  std::size_t draw = 0;
  // The seed Random started from in this draw.
  std::uint32_t seed = 0;

  // A run-time error ended the draw: its text ("Division by zero"), the exception class that
  // carried it, the line of the include text where it happened (0: not known) and so the item
  // (its position, 0: none).
  bool failed = false;
  std::string error;
  std::string error_class;
  std::size_t error_line = 0;
  std::size_t error_item = 0;

  // The rest only for a draw that did not fail.
  // CP437: question and question2 joined, as the test program shows them.
  std::string question;
  bool answer_set = false;
  double answer = 0;
  std::vector<DRAWN_WRONG_ANSWER> wrong_answers;
  // The integer, real and string variables in list order.
  std::vector<DRAWN_VARIABLE> variables;
};

enum class DRAW_STATUS {
  RAN,               // every draw ran (some may have failed)
  NO_COMPILER,       // Free Pascal is not installed
  DOES_NOT_COMPILE,  // the question's text has an error
  HARNESS_FAILURE,   // the check itself could not run
};

struct DRAW_OUTCOME {
  DRAW_STATUS status = DRAW_STATUS::HARNESS_FAILURE;
  // What went wrong when the draws did not run; for DOES_NOT_COMPILE the compiler's first error.
  std::string message;
  // Where the compiler's first error is: the line of the include text (0: not known) and the
  // item it belongs to (0: none).
  std::size_t error_line = 0;
  std::size_t error_item = 0;
  // The seed of the first draw; draw d starts from seed + d - 1 (modulo 2^32).
  std::uint32_t seed = 0;
  // The question has no answer item, so its text sets no true answer.
  bool no_answer = false;
  std::vector<DRAWN_INSTANCE> instances;
};

// Draws the question `draws` times (at least 1), from `seed` or else from a seed of its own
// choosing, which the outcome reports.
DRAW_OUTCOME draw_question(const ITEMLIST& items, std::size_t draws = DEFAULT_DRAWS,
                           std::optional<std::uint32_t> seed = std::nullopt);

// How to get Free Pascal, for the messages that say it is missing.
inline constexpr const char* INSTALL_FREE_PASCAL = "sudo apt-get install fp-compiler fp-units-rtl";

}  // namespace KUPROCS
