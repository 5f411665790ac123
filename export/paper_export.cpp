#include "export/paper_export.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "check/choices.h"
#include "export/answer_tolerance.h"
#include "export/choice_options.h"
#include "export/export_output.h"
#include "export/library_bank.h"
#include "export/locale_text.h"
#include "export/paper_output.h"
#include "paper/paper_typesetting.h"
#include "toolkit/system/printable_utf8.h"

namespace exporting {
namespace {

// The number (from 1) of `remark` among a question's remarks, which it joins when it is new; 0
// for none.
std::size_t remark_number(std::vector<std::string>& remarks, const std::string& remark) {
  if (remark.empty()) return 0;
  const auto known = std::find(remarks.begin(), remarks.end(), remark);
  if (known != remarks.end()) return static_cast<std::size_t>(known - remarks.begin()) + 1;
  remarks.push_back(remark);
  return remarks.size();
}

// The key's entries of a question offered as choices: each wrong answer's formula and its remark
// (those of `wrong_answers`, a version's), in their order.
std::vector<std::string> choice_legend(const std::vector<std::string>& formulas,
                                       const std::vector<BankWrongAnswer>& wrong_answers) {
  std::vector<std::string> legend;
  for (std::size_t w = 0; w < wrong_answers.size(); ++w) {
    std::string entry = w < formulas.size() ? formulas[w] : "wrong answer " + std::to_string(w + 1);
    if (!wrong_answers[w].remark.empty()) entry += ": " + wrong_answers[w].remark;
    legend.push_back(std::move(entry));
  }
  return legend;
}

// Whether -o and --key would write to one file.
bool same_output(const std::optional<std::string>& output, const std::optional<std::string>& key) {
  if (goes_to_standard_output(output) || goes_to_standard_output(key))
    return goes_to_standard_output(output) && goes_to_standard_output(key);
  std::error_code ec;
  return *output == *key || std::filesystem::equivalent(*output, *key, ec);
}

// The PDF's creation date that SOURCE_DATE_EPOCH gives, as a build that is to be made again
// byte for byte takes it; none without it. False, with why in `problem`, for a value that is no
// number of seconds since 1970 up to the year 9999.
bool source_date(std::optional<std::int64_t>& created, std::string& problem) {
  const char* value = std::getenv("SOURCE_DATE_EPOCH");
  if (value == nullptr) return true;
  constexpr std::int64_t kLastSecond = 253402300799;  // 9999-12-31 23:59:59 UTC
  const std::string_view text(value);
  std::int64_t seconds = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || seconds < 0 || seconds > kLastSecond) {
    problem = "SOURCE_DATE_EPOCH is not a number of seconds since 1970: '" + tk::printable_utf8(text) + "'";
    return false;
  }
  created = seconds;
  return true;
}

}  // namespace

std::string paper_title(const ExportOptions& options) {
  if (options.title) return locale_text_in_utf8(*options.title);
  return output_name(options.output).value_or("Test");
}

paper::Paper paper_of(const ExportOptions& options, std::vector<DrawnBank> banks, std::size_t versions,
                      std::optional<std::int64_t> created) {
  paper::Paper printed;
  printed.title = paper_title(options);
  printed.size = options.paper_size;
  printed.working_lines = options.working_lines;
  printed.single_sided = options.single_sided;
  printed.created = created;
  printed.tolerance = bank_number(kAnswerTolerance);
  printed.decimals = decimals_for(kAnswerTolerance);
  if (!banks.empty()) printed.drawn_from = "seed " + std::to_string(banks.front().bank.seed);
  printed.choices = options.choices;
  const check::Choices shown{printed.decimals};
  printed.versions.resize(versions);
  for (paper::PaperVersion& version : printed.versions) version.questions.reserve(banks.size());
  for (DrawnBank& drawn : banks) {
    paper::PaperKeyQuestion& key = printed.questions.emplace_back();
    key.source = drawn.bank.name + ", seed " + std::to_string(drawn.bank.seed);
    if (options.choices && versions > 0)
      key.remarks = choice_legend(drawn.formulas, drawn.bank.questions.front().wrong_answers);
    for (std::size_t v = 0; v < versions; ++v) {
      BankQuestion& question = drawn.bank.questions[v];
      paper::PaperQuestion& set = printed.versions[v].questions.emplace_back();
      set.text = std::move(question.text);
      set.answer = check::shown_number(question.answer, printed.decimals);
      if (options.choices) {
        // The options as the banks offer them: version k's order is the bank's version k's.
        std::vector<ChoiceOption> offered = choice_options(question, shown);
        set.options.reserve(offered.size());
        for (ChoiceOption& option : offered) set.options.push_back({std::move(option.value), option.wrong_answer});
        continue;
      }
      set.wrong_answers.reserve(question.wrong_answers.size());
      for (const BankWrongAnswer& wrong : question.wrong_answers)
        set.wrong_answers.push_back(
            {check::shown_number(wrong.value, printed.decimals), remark_number(key.remarks, wrong.remark)});
    }
    // What is in the paper now is no longer held twice.
    drawn.bank.questions.clear();
    drawn.bank.questions.shrink_to_fit();
  }
  return printed;
}

int export_paper(const ExportOptions& options, const exporting::DrawFunction& draw,
                 const tk::DeferredInterrupts& interrupts, std::ostream& out, std::ostream& err) {
  if (bank_goes_to_terminal(options.output) || (options.key_output && bank_goes_to_terminal(options.key_output))) {
    err << "quill: a PDF is not written to a terminal: name a file with -o, or send standard output elsewhere\n";
    return kExportFailed;
  }
  if (options.key_output && same_output(options.output, options.key_output)) {
    err << "quill: --key " << *options.key_output << " is where the paper goes: the key takes a file of its own\n";
    return kExportFailed;
  }
  if (std::string problem; !paper::can_typeset(problem)) {
    err << "quill: " << problem << "\n";
    return kExportFailed;
  }
  std::optional<std::int64_t> created;
  if (std::string problem; !source_date(created, problem)) {
    err << "quill: " << problem << "\n";
    return kExportFailed;
  }

  const std::vector<std::string>& libraries = options.libraries;
  std::optional<std::vector<DrawnBank>> drawn = library_banks(libraries, options, draw, err);
  if (!drawn) return kExportFailed;
  // As many versions as the question with the fewest has.
  const auto fewest = std::min_element(drawn->begin(), drawn->end(), [](const DrawnBank& a, const DrawnBank& b) {
    return a.bank.questions.size() < b.bank.questions.size();
  });
  const std::size_t versions = fewest->bank.questions.size();
  const std::string& fewest_file = libraries[static_cast<std::size_t>(fewest - drawn->begin())];
  // What is said of the drawing once the paper is written, worked out while the banks are whole.
  std::ostringstream shortfalls;
  int status = report_shortfalls(libraries, *drawn, options.draws, shortfalls);
  if (versions < options.draws) {
    shortfalls << "quill: " << tk::printable_utf8(fewest_file) << ": " << versions << " of " << options.draws
               << " versions could be drawn; the paper has " << versions << "\n";
  }
  paper::Paper printed = paper_of(options, std::move(*drawn), versions, created);

  PaperOutput paper_output(options.output);
  std::optional<PaperOutput> key_output;
  if (options.key_output) key_output.emplace(options.key_output);
  for (PaperOutput* output : {&paper_output, key_output ? &*key_output : nullptr})
    if (output != nullptr)
      if (const auto failure = output->open()) {
        err << "quill: " << *failure << "\n";
        return kExportFailed;
      }
  // A signal noted while the paper was drawn or typeset stops it before anything is written.
  const std::string problem =
      paper::typeset_paper(std::move(printed), paper_output.writer(), key_output ? &key_output->writer() : nullptr,
                           [&] { return interrupts.signal() != 0; });
  if (interrupts.signal() != 0) return kExportFailed;
  if (!problem.empty()) {
    // A writer's own reason says more than Cairo's that it could not write.
    const std::optional<std::string>& failure =
        paper_output.failure() ? paper_output.failure() : key_output ? key_output->failure() : paper_output.failure();
    err << "quill: " << failure.value_or(problem) << "\n";
    return kExportFailed;
  }
  // Both files take their places, or neither does.
  for (const PaperOutput* output : {&paper_output, key_output ? &*key_output : nullptr})
    if (output != nullptr)
      if (const auto failure = output->replaceable()) {
        err << "quill: " << *failure << "\n";
        return kExportFailed;
      }
  for (PaperOutput* output : {&paper_output, key_output ? &*key_output : nullptr})
    if (output != nullptr)
      if (const auto failure = output->put_in_place(out)) {
        err << "quill: " << *failure << "\n";
        return kExportFailed;
      }
  err << shortfalls.str();
  return status;
}

}  // namespace exporting
