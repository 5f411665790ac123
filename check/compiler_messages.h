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

// The last line of the output that tells of an error, a fatal error or an exception (its class
// and message included), for a compiler that failed without naming a place: what it died of
// rather than its banner. The driver's own closing word that its compiler returned an error is
// passed over. Empty when no line tells of one.
std::string last_error_line(std::string_view output);

// An error of the form `"x" expected but "y" found`: what the compiler missed came before the
// token it found.
bool is_expected_but_found(std::string_view message);

}  // namespace check
