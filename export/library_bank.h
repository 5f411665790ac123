#pragma once
// Question library files drawn into banks, for every export format alike: each file read and its
// answer found, then drawn until its versions are there, with the draws left out said on
// standard error.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "export/drawn_bank.h"
#include "export/export_options.h"
#include "export/export_status.h"
#include "export/version_drawing.h"
#include "question/items.h"

namespace exporting {

// The question of `file`, ready to be drawn for the export `options` ask for. None when nothing
// can be exported from it (it cannot be read, has no answer, has no wrong answer to offer as
// choices when they are asked for, or is where the export would go): why is then on `err`.
std::optional<question::ItemList> exported_question(const std::string& file, const ExportOptions& options,
                                                    std::ostream& err);

// The bank of the question `items` of `file`: its first `options.draws` good draws, drawn again
// from the following seeds for those left out (draw_versions), version k the k-th good draw. None
// when nothing can be exported from it: why is then on `err`, and so is every draw left out.
std::optional<DrawnBank> library_bank(const std::string& file, const question::ItemList& items,
                                      const ExportOptions& options, const exporting::DrawFunction& draw,
                                      std::ostream& err);

// The banks of `files`, in their order, for the export `options` ask for. Refused before any file
// is read: a file named twice (by another path or through a link too) and, in a bank of several
// questions, where each question's versions go into a category named after it, two questions of
// the same name. Every file is read before any is drawn, so that a fault in the last costs no
// draws of the first. Question q (from 0) is drawn from check::question_seed(S, q) of the first
// seed S, options.seed or else the one the first drawing chose: the first question as it would
// be alone, and no two questions from the same seed. None when nothing can be exported: why is
// then on `err`.
std::optional<std::vector<DrawnBank>> library_banks(const std::vector<std::string>& files, const ExportOptions& options,
                                                    const exporting::DrawFunction& draw, std::ostream& err);

// kExportComplete when each bank holds the `versions` asked for, no draw was left out and none
// of its versions has a text that may be cut; else kExportFellShort, said on `err` for each
// bank of `files` (banks[i] drawn from files[i]) that falls short: its warnings ("Q1.LIB: item 4
// (Q:...): warning: the question text may be cut at 255 characters in 20 of 20 versions"), then
// "quill: Q1.LIB: 3 of 23 draws left out, 20 versions exported", or "only 17 of 20 versions
// exported".
int report_shortfalls(const std::vector<std::string>& files, const std::vector<DrawnBank>& banks,
                      std::size_t versions, std::ostream& err);

}  // namespace exporting
