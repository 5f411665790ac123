#pragma once
// What quill --export is asked for: FORMAT FILE.LIB [--draws N] [--seed S] [-o OUT].

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace KUPROCS {

enum class ExportFormat { gift, moodle_xml };

struct ExportOptions {
  ExportFormat format = ExportFormat::gift;
  std::string library;  // the question library file
  std::size_t draws = 20;
  std::optional<std::uint32_t> seed;  // none: a seed of the moment, reported in the bank
  std::optional<std::string> output;  // none: standard output
};

}  // namespace KUPROCS
