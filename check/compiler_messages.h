#pragma once
// Reading Free Pascal's output: where its first error is and what it says.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace check {

struct CompilerError {
  // The source file as the compiler names it; empty for an error that names no place.
  std::string file;
  std::size_t line = 0;
  std::size_t column = 0;
  // The text after "Error: " or "Fatal: ".
  std::string message;
};

// The first error of the output: the first that names its place, else the first of any kind;
// none when the output holds no error.
std::optional<CompilerError> first_compiler_error(std::string_view output);

// What a compiler that failed without naming a place failed of, rather than its banner: its own
// first error ("Fatal: Can't find unit system used by QCHECK"), not the ones that follow from it
// ("Fatal: Compilation aborted"); for a compiler that died of an exception, the last line that
// tells of it (its class and message). The driver's own closing word that its compiler returned an
// error is passed over. Empty when no line tells of one.
std::string compiler_failure_line(std::string_view output);

// An error of the form `"x" expected but "y" found`: what the compiler missed came before the
// token it found.
bool is_expected_but_found(std::string_view message);

}  // namespace check
