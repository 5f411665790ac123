#include "toolkit/system/command_line.h"

#include <getopt.h>

namespace tk {

std::vector<std::string> read_command_line(int argc, char* argv[], std::span<const Option> options) {
  std::vector<option> long_options;
  std::string short_options = ":";  // a leading colon tells a missing argument from an unknown option
  for (const Option& o : options) {
    const int has_arg = o.argument == OptionArgument::required ? required_argument : no_argument;
    long_options.push_back({o.long_name, has_arg, nullptr, o.short_name});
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
    int index = -1;
    const int c = getopt_long(argc, argv, short_options.c_str(), long_options.data(), &index);
    if (c == -1) break;
    const std::string given = argv[optind - 1];
    if (c == '?') {
      const std::string name = optopt != 0 ? std::string("-") + static_cast<char>(optopt) : given.substr(0, given.find('='));
      throw UsageError("unknown option " + name);
    }
    if (c == ':') throw UsageError("option " + given + " needs an argument");
    const Option* chosen = nullptr;
    if (index >= 0) {
      chosen = &options[static_cast<std::size_t>(index)];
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

}  // namespace tk
