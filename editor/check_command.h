#pragma once
// `quill --check FILE.LIB [--draws N]`: the check of a question library file, on standard
// output, with no terminal needed.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

namespace KUPROCS {

// Exit statuses of the check.
inline constexpr int CHECK_CLEAN = 0;        // nothing wrong; warnings alone included
inline constexpr int CHECK_PROBLEMS = 1;     // a problem was found
inline constexpr int CHECK_COULD_NOT_RUN = 2;  // unreadable file, not a library file, no Free Pascal

// The largest number of draws a check takes.
inline constexpr std::size_t MAX_DRAWS = 100'000;

// Checks the question of the library file `path` with `draws` draws: the report goes to `out`,
// a reason the check could not run to `err`. The exit status; 128 + the signal's number when
// SIGINT, SIGTERM or SIGHUP ended the check.
int check_library_file(const std::string& path, std::size_t draws, std::ostream& out, std::ostream& err);

// When the arguments ask for a check (--check FILE, --draws N, also written --check=FILE and
// --draws=N), runs it and gives its exit status; none when they do not mention --check.
std::optional<int> check_command_line(int argc, const char* const argv[], std::ostream& out, std::ostream& err);

}  // namespace KUPROCS
