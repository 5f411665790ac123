#include "toolkit/system/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tk {
namespace {

// getopt_long's value for the long option at index i: past every character, so that an error on
// a long option is told from one on a short option.
constexpr int kFirstLong = 256;

// The long options that `typed` (with its dashes) abbreviates, when it is no option's whole name.
std::vector<std::string> abbreviated(const std::string& typed, std::span<const Option> options) {
  std::vector<std::string> names;
  const std::string prefix = typed.substr(2);
  for (const Option& o : options) {
    const std::string name = o.long_name;
    if (name == prefix) return {};
    if (name.starts_with(prefix)) names.push_back("--" + name);
  }
  return names;
}

// The word of the command line that holds the short option `letter` getopt_long refused: the one
// it reads on (a letter inside the word) or the one it has just passed (the word's last letter).
std::string word_of_short_option(int argc, char* argv[], char letter) {
  const auto holds = [&](int i) {
    const std::string_view word = i >= 0 && i < argc ? argv[i] : "";
    return word.size() > 1 && word[0] == '-' && word[1] != '-' && word.find(letter, 1) != std::string_view::npos;
  };
  if (holds(optind)) return argv[optind];
  if (holds(optind - 1)) return argv[optind - 1];
  return std::string("-") + letter;
}

// Why getopt_long refused the option it was reading (`refusal` is '?' or ':'), naming it as typed.
std::string refused_option(int refusal, int argc, char* argv[], std::span<const Option> options) {
  if (optopt > 0 && optopt < kFirstLong) {
    if (refusal == ':') return "option -" + std::string(1, static_cast<char>(optopt)) + " needs an argument";
    return "unknown option " + word_of_short_option(argc, argv, static_cast<char>(optopt));
  }
  const std::string element = argv[optind - 1];
  // A long option is read whole, as one element of the command line, the one just passed.
  const std::string name = element.substr(0, element.find('='));
  if (refusal == ':') return "option " + name + " needs an argument";
  if (optopt != 0) return "option " + name + " takes no argument";
  if (const std::vector<std::string> names = abbreviated(name, options); names.size() > 1) {
    std::string which = names.front();
    for (std::size_t i = 1; i < names.size(); ++i) which += (i + 1 == names.size() ? " or " : ", ") + names[i];
    return "option " + name + " is ambiguous: " + which;
  }
  return "unknown option " + name;
}

}  // namespace

std::vector<std::string> read_command_line(int argc, char* argv[], std::span<const Option> options) {
  std::vector<option> long_options;
  std::string short_options = ":";  // a leading colon tells a missing argument from an unknown option
  for (std::size_t i = 0; i < options.size(); ++i) {
    const Option& o = options[i];
    const int has_arg = o.argument == OptionArgument::required   ? required_argument
                        : o.argument == OptionArgument::optional ? optional_argument
                                                                 : no_argument;
    long_options.push_back({o.long_name, has_arg, nullptr, kFirstLong + static_cast<int>(i)});
    if (o.short_name != 0) {
      short_options += o.short_name;
      if (has_arg == required_argument) short_options += ':';
      if (has_arg == optional_argument) short_options += "::";
    }
  }
  long_options.push_back({nullptr, 0, nullptr, 0});
  // getopt_long's own messages take two lines and another wording; ours say it in one.
  opterr = 0;
  optind = 0;  // starts afresh, as glibc wants for a second command line in one process
  for (;;) {
    const int c = getopt_long(argc, argv, short_options.c_str(), long_options.data(), nullptr);
    if (c == -1) break;
    if (c == '?' || c == ':') throw UsageError(refused_option(c, argc, argv, options));
    const Option* chosen = nullptr;
    if (c >= kFirstLong) {
      chosen = &options[static_cast<std::size_t>(c - kFirstLong)];
    } else {
      for (const Option& o : options)
        if (o.short_name == c) chosen = &o;
    }
    if (chosen) chosen->take(optarg ? optarg : "");
  }
  std::vector<std::string> operands;
  for (int i = optind; i < argc; ++i) operands.emplace_back(argv[i]);
  return operands;
}

std::string seconds_text(std::chrono::milliseconds time) {
  const auto ms = time.count();
  std::string text = std::to_string(ms / 1000);
  if (ms % 1000 == 0) return text;
  std::string decimals = std::to_string(1000 + ms % 1000).substr(1);
  decimals.erase(decimals.find_last_not_of('0') + 1);
  return text + "." + decimals;
}

std::chrono::milliseconds option_seconds(const std::string& option, const std::string& text, std::chrono::milliseconds low,
                                         std::chrono::milliseconds high) {
  const auto refuse = [&]() -> std::chrono::milliseconds {
    throw UsageError(option + " takes seconds from " + seconds_text(low) + " to " + seconds_text(high) + ", not '" +
                     text + "'");
  };
  const std::size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string decimals = point == std::string::npos ? std::string() : text.substr(point + 1);
  const auto digits = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
  if ((whole.empty() && decimals.empty()) || !digits(whole) || !digits(decimals) || whole.size() > 9) return refuse();
  // Whole milliseconds, the rest rounded.
  const std::string thousandths = (decimals + "000").substr(0, 3);
  long long ms = (whole.empty() ? 0 : std::stoll(whole)) * 1000 + std::stoll(thousandths);
  if (decimals.size() > 3 && decimals[3] >= '5') ++ms;
  const std::chrono::milliseconds time{ms};
  if (time < low || time > high) return refuse();
  return time;
}

int show_on_standard_output(std::string_view program, std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
  const int error = errno;
  show_on_standard_error(program,
                         std::string("write error: ") + (error != 0 ? std::strerror(error) : "standard output cannot be written"));
  return 1;
}

std::string signal_ending(int signal) {
  return "ended by signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
}

void show_on_standard_error(std::string_view program, std::string_view line) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(program.size()), program.data(), static_cast<int>(line.size()),
               line.data());
}

}  // namespace tk
