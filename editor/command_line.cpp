/*
 * Turns the argument vector into one QuillCommand or throws tk::UsageError. The work has two
 * passes: each option handler looks at its own value alone and stores it in a GivenOptions, then
 * command_of tests the combination and passes it to the builder of the mode asked for. Options may
 * therefore come in any order, since no handler looks at what another has stored. Options that
 * were not given stay empty or false until the second pass, which applies defaults or leaves those
 * of the command's own structures in place.
 */
#include "editor/command_line.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

#include "export/answer_tolerance.h"
#include "toolkit/system/command_line.h"
#include "toolkit/system/string_helpers.h"

namespace KUPROCS {

// The numbers in this text are typed by hand, while the limits enforced below come from constants
// such as check::kMaxDraws and check::kLongestDrawTime, so a change to one of those needs a change
// here too.
const char* const kQuillUsage =
    "Usage: quill [QUESTION]\n"
    "       quill --check FILE.LIB... [--draws N] [--seed S] [--draw-time SECONDS]\n"
    "             [--choices]\n"
    "       quill --export gift|moodle-xml FILE.LIB... [--draws N] [--seed S]\n"
    "             [--draw-time SECONDS] [--choices] [-o OUT]\n"
    "       quill --export pdf FILE.LIB... [--draws N] [--seed S]\n"
    "             [--draw-time SECONDS] [--choices] [--paper a4|letter]\n"
    "             [--title TEXT] [--space LINES] [--single-sided] [--key KEY.pdf]\n"
    "             -o TEST.pdf\n"
    "       quill --results FILE... [--csv FILE.csv]\n"
    "Authors one computer-generated test question in the terminal: variables with\n"
    "their formulas, wrong answers with remarks, the answer and the question's text.\n"
    "\n"
    "  QUESTION          load QUESTION or QUESTION.LIB when either is there;\n"
    "                    otherwise start a new question of that name (at most 8\n"
    "                    characters)\n"
    "  --check FILE.LIB  check each question against many draws and report its\n"
    "                    problems, file by file, each file from a seed of its own\n"
    "  --draws N         how many draws, 1 to 100000; unless given, 1000 for\n"
    "                    --check and 20 for --export\n"
    "  --export FORMAT   write drawn instances of the questions as one question bank\n"
    "                    in FORMAT, gift or moodle-xml, each question in a category\n"
    "                    of its own, or as one paper test to print, pdf: a version\n"
    "                    for each student and the answer key\n"
    "  --seed S          the seed of the first draw, 0 to 4294967295, for a check\n"
    "                    or an export that can be made again\n"
    "  --draw-time SECONDS\n"
    "                    the time a draw may take, 0.1 to 60 (2 unless given)\n"
    "  --choices         offer each version's answer and wrong answers as choices\n"
    "                    to pick one of (multiple choice), with --check or --export\n"
    "  -o, --output OUT  write the export to OUT instead of standard output; pdf\n"
    "                    needs it (-o - is standard output)\n"
    "  --paper SIZE      the paper's size, a4 (unless given) or letter\n"
    "  --title TEXT      the paper's title; unless given, the name of -o's file\n"
    "  --space LINES     room to work below each question, 0 to 30 lines (6)\n"
    "  --single-sided    for printing on one side: no blank pages between versions\n"
    "  --key KEY.pdf     write the answer key to a PDF of its own, not after the\n"
    "                    versions\n"
    "  --results FILE    what a class answered: FILE and the operands are question\n"
    "                    library files and students' logs (STUDENT.LOG, or a\n"
    "                    directory that holds one), each told by its content\n"
    "  --csv FILE.csv    with --results, also write a row per student and question\n"
    "                    for a spreadsheet\n"
    "  --                what follows is files, also a name that begins with -\n"
    "  -h, --help        show this help and end\n"
    "  -V, --version     show the version and end\n"
    "\n"
    "Exit status: 0 done; 1 a problem found or a file that cannot be loaded;\n"
    "2 a command line quill cannot take, or a check or an export that could not run.\n"
    "More in quill(1).\n";

namespace {

// What the options said; which of quill's commands they make is known once all are read.
struct GivenOptions {
  std::optional<QuillMode> shown;  // --help or --version, the last given
  // Kept apart from the file list because a bare --check names no file of its own and still
  // selects the check.
  bool check = false;
  std::vector<std::string> checked;  // the files --check= names, in the order given
  std::optional<exporting::ExportFormat> format;
  // Empty when not given: a check then takes check::kDefaultDraws and an export keeps the default
  // in ExportOptions, while edit and results refuse any value.
  std::optional<std::size_t> draws;
  std::optional<std::uint32_t> seed;
  std::optional<std::chrono::milliseconds> draw_time;
  bool choices = false;
  std::optional<std::string> output;
  std::optional<paper::PaperSize> paper_size;
  std::optional<std::string> title;
  bool results_asked = false;
  std::vector<std::string> results;  // the files --results= names, in the order given
  std::optional<std::string> csv;
  // Zero is a valid value, so code must ask whether this is present, not whether it is nonzero.
  std::optional<std::size_t> working_lines;
  bool single_sided = false;
  std::optional<std::string> key_output;
};

// The paper options that were given, as they are named in a message.
std::vector<const char*> paper_options(const GivenOptions& given) {
  // The order of these tests decides which option a message names, as command_of quotes only the
  // first: --space with --title reports --title.
  std::vector<const char*> named;
  if (given.paper_size) named.push_back("--paper");
  if (given.title) named.push_back("--title");
  if (given.working_lines) named.push_back("--space");
  if (given.single_sided) named.push_back("--single-sided");
  if (given.key_output) named.push_back("--key");
  return named;
}

// Matches the name exactly, unlike paper_size: GIFT is refused as unknown.
exporting::ExportFormat export_format(const std::string& name) {
  if (name == "gift") return exporting::ExportFormat::gift;
  if (name == "moodle-xml") return exporting::ExportFormat::moodle_xml;
  if (name == "pdf") return exporting::ExportFormat::pdf;
  throw tk::UsageError("unknown export format '" + name + "': gift, moodle-xml or pdf");
}

// A4, a4 and Letter alike, as sizes are printed.
paper::PaperSize paper_size(const std::string& name) {
  // Only the comparison uses the converted copy; the message quotes the name as it was typed.
  const std::string size = tk::STUPCASE(name);
  if (size == "A4") return paper::PaperSize::a4;
  if (size == "LETTER") return paper::PaperSize::letter;
  throw tk::UsageError("unknown paper size '" + name + "': a4 or letter");
}

// A title is one line of text, not blanks alone; its bytes stay as given, in the locale's
// character set.
std::string paper_title(const std::string& title) {
  // An empty title finds nothing either and is refused here. A lone line break passes this test,
  // since only space and tab count as blanks, and is caught by the next one.
  if (title.find_first_not_of(" \t") == std::string::npos) throw tk::UsageError("--title needs a text");
  if (title.find_first_of("\r\n") != std::string::npos)
    throw tk::UsageError("--title is one line: it holds a line break");
  return title;
}

// --check='s own file comes first, then the operands: quill B.LIB --check=A.LIB checks A, then B.
QuillCommand check_command(const GivenOptions& given, const std::vector<std::string>& operands) {
  QuillCommand command;
  command.mode = QuillMode::check;
  command.libraries = given.checked;
  command.libraries.insert(command.libraries.end(), operands.begin(), operands.end());
  if (command.libraries.empty()) throw tk::UsageError("--check needs the name of a question library file");
  command.checking.draws = given.draws.value_or(check::kDefaultDraws);
  // Stays empty without --seed, which leaves the choice of the first seed to the check.
  command.checking.seed = given.seed;
  command.checking.draw_time = given.draw_time.value_or(check::kDefaultDrawTime);
  // A check is given the choices themselves, where an export is given just the flag; without
  // --choices the optional stays empty.
  if (given.choices) command.choices = exporting::shown_choices();
  return command;
}

QuillCommand export_command(const GivenOptions& given, const std::vector<std::string>& operands) {
  // Operands are the sole source of files here: the argument of --export is the format, and
  // command_of has already refused a --check or --results that could have named others.
  if (operands.empty()) throw tk::UsageError("--export needs a question library file");
  QuillCommand command;
  command.mode = QuillMode::export_bank;
  // Relies on command_of calling this only when a format was given.
  command.exporting.format = *given.format;
  command.exporting.libraries = operands;
  // Assigned only when given, so that the default in ExportOptions survives otherwise; paper size
  // and working lines below are handled the same way.
  if (given.draws) command.exporting.draws = *given.draws;
  command.exporting.seed = given.seed;
  command.exporting.draw_time = given.draw_time.value_or(check::kDefaultDrawTime);
  command.exporting.output = given.output;
  command.exporting.choices = given.choices;
  if (*given.format == exporting::ExportFormat::pdf) {
    // A lone - satisfies this test and is passed on unchanged, so the code that writes the export
    // has to interpret it.
    if (!given.output) throw tk::UsageError("--export pdf needs -o TEST.pdf (-o - for standard output)");
    if (given.paper_size) command.exporting.paper_size = *given.paper_size;
    command.exporting.title = given.title;
    if (given.working_lines) command.exporting.working_lines = *given.working_lines;
    command.exporting.single_sided = given.single_sided;
    command.exporting.key_output = given.key_output;
  }
  return command;
}

// --results='s own file comes first, then the operands, as for --check.
QuillCommand results_command(const GivenOptions& given, const std::vector<std::string>& operands) {
  // The one misplaced option left to refuse here: command_of has already turned away --seed,
  // --draw-time, --choices, -o and the paper options for this mode.
  if (given.draws) throw tk::UsageError("--draws goes with --check or --export");
  QuillCommand command;
  command.mode = QuillMode::results;
  command.results.files = given.results;
  command.results.files.insert(command.results.files.end(), operands.begin(), operands.end());
  if (command.results.files.empty())
    throw tk::UsageError("--results needs the name of a question library file or a log");
  command.results.csv = given.csv;
  return command;
}

QuillCommand edit_command(const GivenOptions& given, const std::vector<std::string>& operands) {
  if (given.draws) throw tk::UsageError("--draws goes with --check or --export");
  if (operands.size() > 1) throw tk::UsageError("one question at a time, not " + std::to_string(operands.size()));
  QuillCommand command;
  // Without an operand the question stays empty. The mode is not set because a QuillCommand starts
  // out as edit.
  if (!operands.empty()) command.question = operands.front();
  return command;
}

QuillCommand command_of(const GivenOptions& given, const std::vector<std::string>& operands) {
  // This test and the next leave at most one of check, results and export set, which the dispatch
  // at the end builds on. The first test that fails supplies the message, so --check --export gift
  // --csv X reports the clash of modes, not --csv.
  if (given.check && given.format) throw tk::UsageError("--check and --export go one at a time");
  // --check and --export together are refused above, so at most one of them is set here and the
  // message names the one that clashes.
  if (given.results_asked && (given.check || given.format))
    throw tk::UsageError(std::string("--results and ") + (given.format ? "--export" : "--check") + " go one at a time");
  if (given.csv && !given.results_asked) throw tk::UsageError("--csv goes with --results");
  if (!given.check && !given.format && given.seed) throw tk::UsageError("--seed goes with --check or --export");
  if (!given.check && !given.format && given.draw_time)
    throw tk::UsageError("--draw-time goes with --check or --export");
  if (!given.check && !given.format && given.choices)
    throw tk::UsageError("--choices goes with --check or --export");
  if (!given.format && given.output) throw tk::UsageError("-o goes with --export");
  // An empty format also compares unequal to pdf, so a paper option is refused with no --export at
  // all as well as with gift or moodle-xml. For --export gift --space 4 --paper a4 the message
  // names --paper.
  if (const auto named = paper_options(given); !named.empty() && given.format != exporting::ExportFormat::pdf)
    throw tk::UsageError(std::string(named.front()) + " goes with --export pdf");
  if (given.check) return check_command(given, operands);
  if (given.results_asked) return results_command(given, operands);
  if (given.format) return export_command(given, operands);
  // Reached when no mode option was given; a plain --help passes through here too, as an edit
  // without a question.
  return edit_command(given, operands);
}

}  // namespace

QuillCommand read_quill_command_line(int argc, char* argv[]) {
  GivenOptions given;
  // The handlers hold a reference to given, so they must not outlive this call. An option with a
  // single value overwrites it when repeated (--seed 1 --seed 2 leaves 2), while --check= and
  // --results= add a file each time.
  const tk::Option options[] = {
      {"check", 0, tk::OptionArgument::optional,
       [&](const std::string& file) {
         given.check = true;
         // An empty string means that no file came with the option; storing it would defeat the
         // test for an empty list in check_command.
         if (!file.empty()) given.checked.push_back(file);
       }},
      {"draws", 0, tk::OptionArgument::required,
       [&](const std::string& n) { given.draws = tk::option_number<std::size_t>("--draws", n, 1, check::kMaxDraws); }},
      {"export", 0, tk::OptionArgument::required,
       [&](const std::string& format) { given.format = export_format(format); }},
      {"seed", 0, tk::OptionArgument::required,
       [&](const std::string& s) {
         // The whole range of the type is accepted, 0 included, so no value is left over to mean
         // that no seed was given; the optional says that.
         given.seed = tk::option_number<std::uint32_t>("--seed", s, 0, std::numeric_limits<std::uint32_t>::max());
       }},
      {"draw-time", 0, tk::OptionArgument::required,
       [&](const std::string& t) {
         given.draw_time = tk::option_seconds("--draw-time", t, check::kShortestDrawTime, check::kLongestDrawTime);
       }},
      {"choices", 0, tk::OptionArgument::none, [&](const std::string&) { given.choices = true; }},
      {"output", 'o', tk::OptionArgument::required,
       [&](const std::string& file) {
         // An empty name would otherwise count as a given output and satisfy the test that
         // export_command makes for pdf.
         if (file.empty()) throw tk::UsageError("-o needs a file name");
         given.output = file;
       }},
      {"paper", 0, tk::OptionArgument::required, [&](const std::string& size) { given.paper_size = paper_size(size); }},
      {"title", 0, tk::OptionArgument::required, [&](const std::string& title) { given.title = paper_title(title); }},
      {"space", 0, tk::OptionArgument::required,
       [&](const std::string& lines) {
         given.working_lines = tk::option_number<std::size_t>("--space", lines, 0, paper::kMostWorkingLines);
       }},
      {"single-sided", 0, tk::OptionArgument::none, [&](const std::string&) { given.single_sided = true; }},
      {"key", 0, tk::OptionArgument::required,
       [&](const std::string& file) {
         if (file.empty()) throw tk::UsageError("--key needs a file name");
         given.key_output = file;
       }},
      {"results", 0, tk::OptionArgument::optional,
       [&](const std::string& file) {
         given.results_asked = true;
         if (!file.empty()) given.results.push_back(file);
       }},
      {"csv", 0, tk::OptionArgument::required,
       [&](const std::string& file) {
         if (file.empty()) throw tk::UsageError("--csv needs a file name");
         given.csv = file;
       }},
      {"help", 'h', tk::OptionArgument::none, [&](const std::string&) { given.shown = QuillMode::help; }},
      {"version", 'V', tk::OptionArgument::none, [&](const std::string&) { given.shown = QuillMode::version; }},
  };
  // The handlers have filled given by the time this returns, so a bad single value is reported
  // ahead of a bad combination: --paper a5 without --export complains about a5.
  const std::vector<std::string> operands = tk::read_command_line(argc, argv, options);
  // A command line that cannot be taken is refused even when it asks for the help.
  QuillCommand command = command_of(given, operands);
  // Only the mode is replaced, and only after the tests: --help --csv X is refused for want of
  // --results, while --check A.LIB --help shows the help with the libraries still filled in.
  if (given.shown) command.mode = *given.shown;
  return command;
}

}  // namespace KUPROCS
