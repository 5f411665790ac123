#include "command_line.h"

#include <vector>

#include "toolkit/command_line.h"

namespace KUPROCS {

const char* const QUILL_USAGE =
    "Usage: quill [QUESTION]\n"
    "       quill --check FILE.LIB [--draws N]\n"
    "       quill --export gift|moodle-xml FILE.LIB [--draws N] [--seed S] [-o OUT]\n"
    "Authors one computer-generated test question in the terminal: variables with their\n"
    "formulas, wrong answers with remarks, the answer and the question's text.\n"
    "\n"
    "  QUESTION          load QUESTION or QUESTION.LIB when either is there; otherwise\n"
    "                    start a new question of that name (at most 8 characters)\n"
    "  --check FILE.LIB  check the question against many draws and report its problems\n"
    "  --draws N         the number of draws of --check (1000) or --export (20)\n"
    "  --export FORMAT   write drawn instances as a question bank, FORMAT gift or moodle-xml\n"
    "  --seed S          the seed of the draws, for an export that can be made again\n"
    "  -o OUT            write the export to OUT instead of standard output\n"
    "  -h, --help        show this help and end\n"
    "  -V, --version     show the version and end\n"
    "\n"
    "Exit status: 0 done; 1 a problem found or a file that cannot be loaded;\n"
    "2 a command line quill cannot take. More in quill(1).\n";

QUILL_COMMAND read_quill_command_line(int argc, char* argv[]) {
  QUILL_COMMAND command;
  const tk::OPTION options[] = {
      {"help", 'h', tk::OPTION_ARGUMENT::NONE, [&](const std::string&) { command.mode = QUILL_MODE::HELP; }},
      {"version", 'V', tk::OPTION_ARGUMENT::NONE, [&](const std::string&) { command.mode = QUILL_MODE::VERSION; }},
  };
  const std::vector<std::string> operands = tk::read_command_line(argc, argv, options);
  if (operands.size() > 1) throw tk::USAGE_ERROR("one question at a time, not " + std::to_string(operands.size()));
  if (!operands.empty()) command.question = operands.front();
  return command;
}

}  // namespace KUPROCS
