#pragma once
// `quill --check FILE.LIB [--draws N] [--seed S] [--draw-time SECONDS]`: the check of a question
// library file, on standard output, with no terminal needed.

#include <ostream>
#include <string>

#include "editor/check/question_drawing.h"

namespace KUPROCS {

// Exit statuses of the check.
inline constexpr int kCheckClean = 0;        // nothing wrong; warnings alone included
inline constexpr int kCheckProblems = 1;     // a problem was found
inline constexpr int kCheckCouldNotRun = 2;  // unreadable file, not a library file, no Free Pascal

// Checks the question of the library file `path`, drawn as `settings` say: the report goes to
// `out`, a reason the check could not run to `err`. The exit status; 128 + the signal's number
// when SIGINT, SIGQUIT, SIGTERM or SIGHUP ended the check, its temporary files removed.
int check_library_file(const std::string& path, const DrawSettings& settings, std::ostream& out, std::ostream& err);

}  // namespace KUPROCS
