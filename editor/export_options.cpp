/*
 * Reads the arguments after --export into ExportOptions, or returns a message at the first one
 * that does not fit. The format must come first; after it, one loop splits joined values from
 * their options, fetches separate ones from the next argument, then handles the option or library
 * name. A repeated option overwrites the earlier value, while a second library is refused.
 */
#include "export_options.h"

#include <charconv>

#include "check_command.h"

namespace KUPROCS {
namespace {

// The whole text must be the number: from_chars skips no blanks, and an overflow sets ec. So
// "20x", " 20" and, for 32 unsigned bits, 4294967296 give nothing.
template <class Number>
std::optional<Number> whole_number(const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::variant<ExportOptions, std::string> parse_export_options(std::span<const std::string> arguments) {
  ExportOptions options;
  if (arguments.empty()) return std::string("--export needs a format: gift or moodle-xml");
  if (arguments[0] == "gift") {
    options.format = ExportFormat::gift;
  } else if (arguments[0] == "moodle-xml") {
    options.format = ExportFormat::moodle_xml;
  } else {
    return "unknown export format '" + arguments[0] + "': gift or moodle-xml";
  }
  bool have_library = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string option = arguments[i];
    std::optional<std::string> value;
    // --draws=N and --seed=S as well as --draws N and --seed S; -oOUT as well as -o OUT.
    if (const auto equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
      // The cut is at the first equals sign, so a value may hold more of them.
      value = option.substr(equals + 1);
      option.resize(equals);
    } else if (option.starts_with("-o") && option.size() > 2) {
      value = option.substr(2);
      option = "-o";
    }
    const bool takes_value = option == "--draws" || option == "--seed" || option == "-o";
    if (takes_value && !value) {
      if (i + 1 >= arguments.size()) return option + " needs a value";
      // The next argument is taken whatever it looks like: "-o --seed" names a file --seed.
      value = arguments[++i];
    }
    if (option == "--draws") {
      // The check's range: a bank is drawn as a check draws.
      const auto draws = whole_number<std::size_t>(*value);
      if (!draws || *draws < 1 || *draws > MAX_DRAWS)
        return "--draws takes a whole number from 1 to " + std::to_string(MAX_DRAWS) + ", not '" + *value + "'";
      options.draws = *draws;
    } else if (option == "--seed") {
      const auto seed = whole_number<std::uint32_t>(*value);
      if (!seed) return "--seed takes a whole number from 0 to 4294967295, not '" + *value + "'";
      options.seed = *seed;
    } else if (option == "-o") {
      if (value->empty()) return std::string("-o needs a file name");
      options.output = *value;
    } else if (option.starts_with("-") && option != "-") {
      // Quotes the argument as typed, since option may have lost its value by now. A lone "-" does
      // not get here and counts as a library name.
      return "unknown option '" + arguments[i] + "'";
    } else if (have_library) {
      return "one question library file only: '" + options.library + "' and '" + arguments[i] + "'";
    } else {
      options.library = arguments[i];
      have_library = true;
    }
  }
  if (!have_library) return std::string("--export needs a question library file");
  return options;
}

}  // namespace KUPROCS
