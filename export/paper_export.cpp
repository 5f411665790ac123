#include "export/paper_export.h"

#include <algorithm>

#include "export/answer_tolerance.h"
#include "export/export_output.h"
#include "export/library_bank.h"
#include "paper/paper_typesetting.h"
#include "toolkit/system/printable_utf8.h"

namespace exporting {
namespace {

paper::PaperQuestion paper_question(const BankQuestion& question) {
  paper::PaperQuestion printed{question.text, bank_number(question.answer), {}};
  for (const BankWrongAnswer& wrong : question.wrong_answers)
    printed.wrong_answers.push_back({bank_number(wrong.value), wrong.remark});
  return printed;
}

}  // namespace

std::string paper_title(const ExportOptions& options) {
  if (options.title) return tk::printable_utf8(*options.title);
  return output_name(options.output).value_or("Test");
}

paper::Paper paper_of(const std::string& title, paper::PaperSize size, const std::vector<DrawnBank>& banks,
                      std::size_t versions) {
  paper::Paper printed;
  printed.title = title;
  printed.size = size;
  printed.tolerance = bank_number(kAnswerTolerance);
  if (!banks.empty()) printed.drawn_from = "seed " + std::to_string(banks.front().bank.seed);
  printed.versions.resize(versions);
  for (std::size_t v = 0; v < versions; ++v)
    for (const DrawnBank& drawn : banks)
      printed.versions[v].questions.push_back(paper_question(drawn.bank.questions[v]));
  return printed;
}

int export_paper(const ExportOptions& options, const exporting::DrawFunction& draw,
                 const tk::DeferredInterrupts& interrupts, std::ostream& out, std::ostream& err) {
  if (bank_goes_to_terminal(options.output)) {
    err << "quill: a PDF is not written to a terminal: name a file with -o, or send standard output elsewhere\n";
    return kExportFailed;
  }
  if (std::string problem; !paper::can_typeset(problem)) {
    err << "quill: " << problem << "\n";
    return kExportFailed;
  }

  const std::vector<std::string>& libraries = options.libraries;
  const std::optional<std::vector<DrawnBank>> drawn = library_banks(libraries, options, draw, err);
  if (!drawn) return kExportFailed;
  const std::vector<DrawnBank>& banks = *drawn;
  // As many versions as the question with the fewest has.
  const auto fewest = std::min_element(banks.begin(), banks.end(), [](const DrawnBank& a, const DrawnBank& b) {
    return a.bank.questions.size() < b.bank.questions.size();
  });
  const std::size_t versions = fewest->bank.questions.size();

  // A signal noted while the paper was drawn or typeset stops it before anything is written.
  const paper::TypesetPaper typeset =
      paper::typeset_paper(paper_of(paper_title(options), options.paper_size, banks, versions),
                           [&] { return interrupts.signal() != 0; });
  if (interrupts.signal() != 0) return kExportFailed;
  if (!typeset.problem.empty()) {
    err << "quill: " << typeset.problem << "\n";
    return kExportFailed;
  }
  if (const auto failure = write_bank(typeset.pdf, options.output, out)) {
    err << "quill: " << failure->message << "\n";
    return kExportFailed;
  }
  const int status = report_left_out(libraries, banks, options.draws, err);
  if (versions < options.draws) {
    err << "quill: " << tk::printable_utf8(libraries[static_cast<std::size_t>(fewest - banks.begin())]) << ": "
        << versions << " of " << options.draws << " versions could be drawn; the paper has " << versions << "\n";
  }
  return status;
}

}  // namespace exporting
