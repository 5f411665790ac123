/*
 * Decides where an exported bank goes, writes it there and derives a name from the output.
 * write_bank and bank_goes_to_terminal share goes_to_standard_output, so both judge the
 * destination alike.
 */
#include "export/export_output.h"

#include <unistd.h>

#include <filesystem>

#include "toolkit/system/output_file.h"
#include "toolkit/system/printable_utf8.h"

namespace exporting {

// The test for no output comes first, since the other two dereference the optional.
bool goes_to_standard_output(const std::optional<std::string>& output) {
  return !output || *output == "-" || tk::names_standard_output(*output);
}

std::optional<tk::Failure> write_bank(std::string_view text, const std::optional<std::string>& output,
                                      std::ostream& out) {
  const bool standard_output = goes_to_standard_output(output);
  const std::error_code ec = standard_output ? tk::write_to_stream(out, text) : tk::write_output_file(*output, text);
  if (!ec) return std::nullopt;
  return tk::Failure{(standard_output ? std::string("standard output") : *output) + ": " + ec.message(), ec};
}

// Goes by the name alone: "banks/fruit.gift" gives "fruit", even where that path is the file
// standard output goes to.
std::optional<std::string> output_name(const std::optional<std::string>& output) {
  if (!output || *output == "-") return std::nullopt;
  std::string name = tk::printable_utf8(std::filesystem::path(*output).stem().string());
  if (name.empty()) return std::nullopt;
  return name;
}

bool bank_goes_to_terminal(const std::optional<std::string>& output) {
  if (goes_to_standard_output(output)) return ::isatty(STDOUT_FILENO) == 1;
  return tk::leads_to_terminal(*output);
}

}  // namespace exporting
