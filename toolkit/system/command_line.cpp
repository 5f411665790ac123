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

}  // namespace tk
