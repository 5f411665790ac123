// The preview: the question drawn once and shown in a popup as the student would meet it, F9
// there drawing again from the next seed, until Esc (Esc while it is drawn goes back at once).
// Nothing of the question, its flags or the teacher's files changes.

#include "editor/question_preview.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "check/draw_preview.h"
#include "dialogs/text_popup.h"
#include "editor/checked_draw.h"
#include "toolkit/system/disk_names.h"

namespace KUPROCS {
namespace {

const std::string kPopupKeys = "F9 draws another   Esc closes";

std::string preview_header(const std::string& name, const check::DrawOutcome& outcome) {
  std::string header = name.empty() ? "Preview" : "Preview of " + name;
  if (outcome.status == check::DrawStatus::ran) header += ", seed " + std::to_string(outcome.seed);
  return header;
}

}  // namespace

void preview_question(const question::QuestionDocument& document, const question::ItemList& items) {
  constexpr std::array<tk::KeyCode, 1> kAgain = {tk::function_key(9)};
  check::DrawSettings settings;
  settings.draws = 1;
  for (;;) {
    const std::optional<check::DrawOutcome> outcome = draw_in_editor(items, settings);
    // Esc while it was drawn: back where the teacher was.
    if (!outcome || outcome->stopped) return;
    const std::vector<std::string> lines = check::preview_lines(
        tk::shown_name(document.QUESTION_NAME + document.QUESTION_EXT), items, *outcome, KUUTILS::text_popup_width());
    // The border shows the name in CP437, as the check's browser shows it.
    const std::string header = preview_header(document.QUESTION_NAME, *outcome);
    if (KUUTILS::text_popup(header, lines, kPopupKeys, kAgain) != kAgain[0]) return;
    settings.seed = outcome->seed + 1;  // wraps round as the draws' seeds do
  }
}

void add_preview_key(tk::COMMANDWINDOW& window, const question::QuestionDocument& document,
                     std::function<question::ItemList()> question) {
  window.add_key_routine(
      tk::function_key(9), [&document, question = std::move(question)] { preview_question(document, question()); },
      kPreviewKeyName, kPreviewKeyDoes);
}

}  // namespace KUPROCS
