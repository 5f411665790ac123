#pragma once
// What quill --export is asked for: FORMAT FILE.LIB [--draws N] [--seed S] [--draw-time SECONDS]
// [-o OUT].

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "editor/check/draw_limits.h"

namespace KUPROCS {

enum class ExportFormat { gift, moodle_xml };

struct ExportOptions {
  ExportFormat format = ExportFormat::gift;
  std::string library;  // the question library file
  std::size_t draws = 20;
  std::optional<std::uint32_t> seed;  // none: a seed of the moment, reported in the bank
  std::chrono::milliseconds draw_time = kDefaultDrawTime;
  std::optional<std::string> output;  // none: standard output
};

}  // namespace KUPROCS
