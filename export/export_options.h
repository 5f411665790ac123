#pragma once
// What quill --export is asked for: FORMAT FILE.LIB... [--draws N] [--seed S] [--draw-time SECONDS]
// [--choices] [-o OUT], and for a paper [--paper a4|letter] [--title TEXT] [--space LINES]
// [--single-sided] [--key FILE].

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/draw_limits.h"
#include "paper/paper.h"

namespace exporting {

enum class ExportFormat { gift, moodle_xml, pdf };

struct ExportOptions {
  ExportFormat format = ExportFormat::gift;
  std::vector<std::string> libraries;  // the question library files, in the order given
  std::size_t draws = 20;
  std::optional<std::uint32_t> seed;  // none: a seed of the moment, reported in the bank
  std::chrono::milliseconds draw_time = check::kDefaultDrawTime;
  std::optional<std::string> output;  // none: standard output
  // Each version's answer and wrong answers are offered as choices.
  bool choices = false;
  // A paper's size, and its title (none: the output file's name), bytes in the locale's
  // character set as they were given.
  paper::PaperSize paper_size = paper::PaperSize::a4;
  std::optional<std::string> title;
  // The lines of room to work below each question, whether it is printed on one side of each
  // sheet, and where its answer key goes (none: after the versions).
  std::size_t working_lines = paper::kDefaultWorkingLines;
  bool single_sided = false;
  std::optional<std::string> key_output;
};

}  // namespace exporting
