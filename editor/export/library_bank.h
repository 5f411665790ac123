#pragma once
// Question library files drawn into banks, for every export format alike: each file read and its
// answer found, then its draws made, with the draws left out said on standard error.

#include <optional>
#include <ostream>
#include <string>

#include "editor/export/drawn_bank.h"
#include "editor/export/export_command.h"
#include "editor/export/export_options.h"
#include "editor/question/items.h"

namespace KUPROCS {

// The question of `file`, ready to be drawn for the export `options` ask for. None when nothing
// can be exported from it (it cannot be read, has no answer, or is where the export would go):
// why is then on `err`.
std::optional<ItemList> exported_question(const std::string& file, const ExportOptions& options, std::ostream& err);

// The bank of the question `items` of `file`, drawn as `options` say. None when nothing can be
// exported from it: why is then on `err`, and so is every draw left out.
std::optional<DrawnBank> library_bank(const std::string& file, const ItemList& items, const ExportOptions& options,
                                      const DrawFunction& draw, std::ostream& err);

// "quill: Q1.LIB: 3 of 20 draws left out, 17 exported", said when some were.
void report_left_out(const std::string& file, const DrawnBank& drawn, std::ostream& err);

}  // namespace KUPROCS
