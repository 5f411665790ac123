#include "export/export_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "export/printable_utf8.h"
#include "toolkit/system/output_file.h"

namespace exporting {

bool goes_to_standard_output(const std::optional<std::string>& output) {
  return !output || *output == "-" || tk::names_standard_output(*output);
}

std::optional<std::string> write_bank(std::string_view text, const std::optional<std::string>& output,
                                      std::ostream& out) {
  if (goes_to_standard_output(output)) {
    // The stream keeps no reason of its own; the system's is in errno after the failing write.
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) return std::string("standard output: ") + (errno != 0 ? std::strerror(errno) : "cannot be written");
    return std::nullopt;
  }
  if (const std::error_code ec = tk::write_output_file(*output, text)) return *output + ": " + ec.message();
  return std::nullopt;
}

std::optional<std::string> output_name(const std::optional<std::string>& output) {
  if (!output || *output == "-") return std::nullopt;
  std::string name = printable_utf8(std::filesystem::path(*output).stem().string());
  if (name.empty()) return std::nullopt;
  return name;
}

bool bank_goes_to_terminal(const std::optional<std::string>& output) {
  if (goes_to_standard_output(output)) return ::isatty(STDOUT_FILENO) == 1;
  return tk::leads_to_terminal(*output);
}

}  // namespace exporting
