#include "editor/results_command.h"

#include <clocale>

#include "results/result_inputs.h"
#include "results/results_csv.h"
#include "results/results_report.h"
#include "toolkit/platform/screen_glyphs.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/output_file.h"

namespace KUPROCS {
namespace {

int interrupted(int signal, std::ostream& err) {
  err << "quill: the results were interrupted\n";
  return 128 + signal;
}

}  // namespace

int report_results(const ResultsOptions& options, const results::DrawFunction& draw, std::ostream& out,
                   std::ostream& err) {
  // An interrupt ends the results only once the drawing's temporary directory is gone.
  const tk::DeferredInterrupts interrupts;
  const results::ResultInputs inputs = results::read_result_inputs(options.files);
  for (const std::string& problem : inputs.problems) err << "quill: " << problem << "\n";
  if (!inputs.anything_read()) {
    err << "quill: nothing to report: no question library file and no record of a student log could be read\n";
    return kResultsNothing;
  }
  const results::ClassResults results = results::class_results(inputs.questions, inputs.logs, draw);
  if (const int signal = interrupts.signal()) return interrupted(signal, err);
  for (const std::string& problem : results.problems) err << "quill: " << problem << "\n";
  // The bars in the terminal's block characters where its locale has them.
  std::setlocale(LC_CTYPE, "");
  out << results::results_report(results, tk::locale_is_utf8()) << std::flush;
  if (!out) {
    err << "quill: the report could not be written\n";
    return kResultsNothing;
  }
  // A signal noted while the report was written ends the results before the CSV, and one noted
  // while the CSV was written once it is whole.
  if (const int signal = interrupts.signal()) return interrupted(signal, err);
  if (options.csv) {
    if (const std::error_code ec = tk::write_output_file(*options.csv, results::results_csv(results))) {
      err << "quill: " << *options.csv << ": " << ec.message() << "\n";
      return kResultsNothing;
    }
    if (const int signal = interrupts.signal()) return interrupted(signal, err);
  }
  return inputs.problems.empty() && results.problems.empty() ? kResultsDone : kResultsIncomplete;
}

}  // namespace KUPROCS
