#pragma once
// The last step of binder: make on the test's makefile, through the command processor.

#include <cstdint>
#include <string>

#include "toolkit/exec.h"

namespace KUTEST {

// The make run of a test of that many questions: "make -fTESTRUN" and the number.
std::string make_command_line(const std::string& A_NUMBER_OF_QUESTIONS);

// Runs "make -fTESTRUN" + the number of questions with the screen handed over, pauses for Enter,
// and reports a processor that could not be started or a make that failed; either ends binder.
void ZELEXECDOS(const std::string& A_NUMBER_OF_QUESTIONS);

}  // namespace KUTEST
