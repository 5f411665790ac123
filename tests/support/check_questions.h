#pragma once
// Questions that show what the check finds: the worked apples question, which is sound, and
// small changes of it that each hold one fault; and a second sound question, an addition, for a
// test of two.

#include <initializer_list>
#include <string>

#include "question/items.h"

namespace check_questions {

inline question::ItemList list_of(std::initializer_list<question::OPLINES> items) {
  question::ItemList list;
  for (const question::OPLINES& item : items) list.APPEND(item);
  return list;
}

inline const char* const kApplesText = "' What do ' + A_I_APPLES+' apples at 0.25 each cost? '";

// The question of the README's walk-through, as quill's dialogs make it.
inline question::ItemList apples() {
  return list_of({{'I', "I_APPLES", "Random(10)+2"},
                  {'R', "R_TOTAL", "I_APPLES*0.25"},
                  {'S', "FRUIT", "'apples'"},
                  {'Q', kApplesText, ""},
                  {'E', "I_APPLES", "That is the number of apples"},
                  {'A', "R_TOTAL", ""}});
}

// Adding two numbers; its wrong answer is the difference.
inline question::ItemList addition() {
  return list_of({{'I', "I_A", "Random(9)+1"},
                  {'I', "I_B", "Random(9)+1"},
                  {'I', "I_SUM", "I_A+I_B"},
                  {'Q', "'Add '+A_I_A+' and '+A_I_B+'.'", ""},
                  {'E', "I_A-I_B", "You subtracted"},
                  {'A', "I_SUM", ""}});
}

// The apples question with another formula for the apples (item 1).
inline question::ItemList apples_formula(const std::string& formula) {
  question::ItemList items = apples();
  items.at(1)->LINE_2 = formula;
  return items;
}

// The total's formula lacks its second operand.
inline question::ItemList formula_typo() {
  question::ItemList items = apples();
  items.at(2)->LINE_2 = "I_APPLES*";
  return items;
}

// The wrong answer is the answer written another way.
inline question::ItemList wrong_answer_is_the_answer() {
  question::ItemList items = apples();
  items.at(5)->LINE = "I_APPLES/4";
  return items;
}

// The price per apple divides by a number that is zero when there are five apples.
inline question::ItemList divisor_sometimes_zero() {
  return list_of({{'I', "I_APPLES", "Random(10)+2"},
                  {'I', "I_SHARE", "10 div (I_APPLES - 5)"},
                  {'Q', "' Share ' + A_I_APPLES", ""},
                  {'A', "I_SHARE", ""}});
}

// A string variable of the name the integer's text form has (A_N).
inline question::ItemList duplicate_name() {
  return list_of({{'I', "N", "Random(10)+2"}, {'S', "A_N", "'n'"}, {'Q', "' N is ' + A_N", ""}, {'A', "N", ""}});
}

// The answer item twice over: the test takes the last.
inline question::ItemList two_answers() {
  question::ItemList items = apples();
  items.APPEND({'A', "R_TOTAL", ""});
  return items;
}

// Formulas that start a process, in assembly (the question's unit names no units that could):
// fork, and in the copy setsid and a loop without end; fork alone, the copy going on with the
// draws; and execve, which would replace the harness with another program.
inline const std::string kForkAndLeave =
    "asm mov $57, %eax; syscall; test %eax, %eax; jnz .Lparent; mov $112, %eax; syscall; .Lloop: jmp .Lloop; "
    ".Lparent: end";
inline const std::string kFork = "asm mov $57, %eax; syscall end";
inline const std::string kExec = "asm mov $59, %eax; xor %edi, %edi; xor %esi, %esi; xor %edx, %edx; syscall end";
// kill(getpid(), SIGALRM).
inline const std::string kAlarmToItself =
    "asm mov $39, %eax; syscall; mov %eax, %edi; mov $14, %esi; mov $62, %eax; syscall end";

inline question::ItemList no_answer() {
  question::ItemList items = apples();
  items.DELETE(6);
  return items;
}

}  // namespace check_questions
