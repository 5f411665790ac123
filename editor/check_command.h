#pragma once
// `quill --check FILE.LIB... [--draws N] [--seed S] [--draw-time SECONDS] [--choices]`: the
// check of question library files, on standard output, with no terminal needed.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "check/choices.h"
#include "check/question_drawing.h"

namespace KUPROCS {

// Exit statuses of the check.
inline constexpr int kCheckClean = 0;        // nothing wrong; warnings alone included
inline constexpr int kCheckProblems = 1;     // a problem was found
inline constexpr int kCheckCouldNotRun = 2;  // unreadable file, not a library file, no Free Pascal

// Checks the question of the library file `path`, drawn as `settings` say, its answer and wrong
// answers offered as `choices` when they are given (a question without wrong answers cannot be
// checked so): the report goes to `out`, a reason the check could not run to `err`. The exit
// status; 128 + the signal's number when a signal that ends the program (tk::ending_signals)
// ended the check, its temporary files and every process it started gone.
int check_library_file(const std::string& path, const check::DrawSettings& settings, std::ostream& out,
                       std::ostream& err, const std::optional<check::Choices>& choices = std::nullopt);

// Checks each file of `paths` as check_library_file does, in their order, file i (from 0) drawn
// from check::question_seed(S, i) of the first seed S (settings.seed, else one chosen for them
// all): the first file's report is the one it would have alone, no two files share a seed, and
// every report names the seed it was drawn from. The reports follow each other, a blank line
// between them; with more than one file a last line counts them ("3 questions: 1 with problems, 0
// with warnings only"). The exit status: kCheckCouldNotRun when some file could not be checked,
// else kCheckProblems when some file has a problem, else kCheckClean; 128 + the signal's number
// when a signal ended the check, the files after it left unchecked.
int check_library_files(const std::vector<std::string>& paths, const check::DrawSettings& settings, std::ostream& out,
                        std::ostream& err, const std::optional<check::Choices>& choices = std::nullopt);

}  // namespace KUPROCS
