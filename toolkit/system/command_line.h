#pragma once
// Reading a program's command line: a table of options, each with what it does with its
// argument, read by getopt_long as GNU programs read theirs: options may stand anywhere among the
// operands, and "--" ends them; what is left are the operands.

#include <charconv>
#include <chrono>
#include <concepts>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

// An optional argument is taken only when it is given in the same word (--check=Q1.LIB): a word
// after it is an operand.
enum class OptionArgument { none, required, optional };

struct Option {
  const char* long_name;  // without the two dashes
  char short_name;        // 0 when the option has no one-letter form
  OptionArgument argument;
  // Called with the option's argument (empty for an option that takes none); throws
  // UsageError for an argument it cannot take.
  std::function<void(const std::string& argument)> take;
};

// A command line the program cannot take; what() is the one-line reason.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Calls each option's take in the order the options stand and returns the operands. An unknown
// option, one without its argument and one given an argument it does not take are a UsageError
// that names the option as it was typed (the whole word: "unknown option -dash.LIB").
std::vector<std::string> read_command_line(int argc, char* argv[], std::span<const Option> options);

// Writes what --help or --version shows and gives the program's exit status: 0, or 1 when it
// cannot be written, after "PROGRAM: write error: REASON" on standard error.
int show_on_standard_output(std::string_view program, std::string_view text);

// Writes "PROGRAM: LINE" and a line end to standard error, as a command-line program's messages
// begin with its name.
void show_on_standard_error(std::string_view program, std::string_view line);

// How a signal ended a program, in the words its message gives: "ended by signal 15 (Terminated)".
std::string signal_ending(int signal);

// The whole number `text` spells, from `low` to `high`; a UsageError naming `option` otherwise.
template <std::integral Number>
Number option_number(const std::string& option, const std::string& text, Number low, Number high) {
  Number value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high)
    throw UsageError(option + " takes a number from " + std::to_string(low) + " to " + std::to_string(high) +
                      ", not '" + text + "'");
  return value;
}

// A time of whole milliseconds in seconds as option_seconds takes it: "2", "0.5", "0.25".
std::string seconds_text(std::chrono::milliseconds time);

// The time `text` spells in seconds, a decimal number such as 2 or 0.5, from `low` to `high`, in
// whole milliseconds; a UsageError naming `option` otherwise.
std::chrono::milliseconds option_seconds(const std::string& option, const std::string& text, std::chrono::milliseconds low,
                                         std::chrono::milliseconds high);

}  // namespace tk
