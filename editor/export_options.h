#pragma once
// The arguments of quill --export: FORMAT FILE.LIB [--draws N] [--seed S] [-o OUT].

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace KUPROCS {

enum class ExportFormat { gift, moodle_xml };

struct ExportOptions {
  ExportFormat format = ExportFormat::gift;
  std::string library;  // the question library file
  std::size_t draws = 20;
  std::optional<std::uint32_t> seed;  // none: a seed of the moment, reported in the bank
  std::optional<std::string> output;  // none: standard output
};

// The usage line, for messages and --help.
inline constexpr const char* EXPORT_USAGE =
    "usage: quill --export gift|moodle-xml FILE.LIB [--draws N] [--seed S] [-o OUT]";

// The options from the arguments after --export, in any order after the format; a message that
// names the fault when they do not fit.
std::variant<ExportOptions, std::string> parse_export_options(std::span<const std::string> arguments);

}  // namespace KUPROCS
