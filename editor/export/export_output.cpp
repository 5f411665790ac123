#include "editor/export/export_output.h"

#include <cerrno>
#include <cstring>

#include "toolkit/system/output_file.h"

namespace KUPROCS {

std::optional<std::string> write_bank(std::string_view text, const std::optional<std::string>& output,
                                      std::ostream& out) {
  if (!output || *output == "-" || tk::names_standard_output(*output)) {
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

}  // namespace KUPROCS
