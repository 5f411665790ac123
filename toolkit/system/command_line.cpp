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

// Why getopt_long refused the option it was reading (`refusal` is '?' or ':'), naming it as typed.
std::string refused_option(int refusal, const std::string& element) {
  if (optopt > 0 && optopt < kFirstLong) {
    const std::string name = std::string("-") + static_cast<char>(optopt);
    return refusal == ':' ? "option " + name + " needs an argument" : "unknown option " + name;
  }
  // A long option is read whole, as one element of the command line, the one just passed.
  const std::string name = element.substr(0, element.find('='));
  if (refusal == ':') return "option " + name + " needs an argument";
  return optopt == 0 ? "unknown option " + name : "option " + name + " takes no argument";
}

}  // namespace

std::vector<std::string> read_command_line(int argc, char* argv[], std::span<const Option> options) {
  std::vector<option> long_options;
  std::string short_options = ":";  // a leading colon tells a missing argument from an unknown option
  for (std::size_t i = 0; i < options.size(); ++i) {
    const Option& o = options[i];
    const int has_arg = o.argument == OptionArgument::required ? required_argument : no_argument;
    long_options.push_back({o.long_name, has_arg, nullptr, kFirstLong + static_cast<int>(i)});
    if (o.short_name != 0) {
      short_options += o.short_name;
      if (has_arg == required_argument) short_options += ':';
    }
  }
  long_options.push_back({nullptr, 0, nullptr, 0});
  // getopt_long's own messages take two lines and another wording; ours say it in one.
  opterr = 0;
  optind = 0;  // starts afresh, as glibc wants for a second command line in one process
  for (;;) {
    const int c = getopt_long(argc, argv, short_options.c_str(), long_options.data(), nullptr);
    if (c == -1) break;
    if (c == '?' || c == ':') throw UsageError(refused_option(c, argv[optind - 1]));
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

int show_on_standard_output(std::string_view program, std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
  const int error = errno;
  std::fprintf(stderr, "%.*s: write error: %s\n", static_cast<int>(program.size()), program.data(),
               error != 0 ? std::strerror(error) : "standard output cannot be written");
  return 1;
}

}  // namespace tk
