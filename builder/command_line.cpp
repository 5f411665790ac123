#include "command_line.h"

#include "toolkit/command_line.h"

namespace KUTEST {

const char* const BINDER_USAGE =
    "Usage: binder\n"
    "       binder -n N [--prototype P] FILE.IN1...\n"
    "       binder --init\n"
    "Binds up to nine questions written by quill into a test program and runs make on it.\n"
    "Without options binder asks for everything on the screen.\n"
    "\n"
    "  -n, --questions N  bind N questions (1 to 9) without dialogs, for scripts: no\n"
    "                     confirmation, no pause, no terminal; question k includes the k-th\n"
    "                     FILE.IN1, and make's output goes to standard output\n"
    "  --prototype P      the prototype unit (PROTOTYP, extension .PAS when none is given)\n"
    "  --init             copy the example test kit into the current directory, keeping\n"
    "                     every file that is there already\n"
    "  -h, --help         show this help and end\n"
    "  -V, --version      show the version and end\n"
    "\n"
    "Exit status: 0 a good build, a declined confirmation or the whole kit in place; 1 binder\n"
    "or make gave up, or a kit file could not be copied;\n"
    "2 a command line binder cannot take; 128+n ended by signal n. More in binder(1).\n";

BINDER_COMMAND read_binder_command_line(int argc, char* argv[]) {
  BINDER_COMMAND command;
  bool prototype_given = false;
  bool init = false;
  const tk::OPTION options[] = {
      {"questions", 'n', tk::OPTION_ARGUMENT::REQUIRED,
       [&](const std::string& n) {
         command.mode = BINDER_MODE::WITHOUT_DIALOGS;
         command.questions = tk::option_number("-n", n, 1, 9);
       }},
      {"prototype", 0, tk::OPTION_ARGUMENT::REQUIRED,
       [&](const std::string& p) {
         command.prototype = p;
         prototype_given = true;
       }},
      {"init", 0, tk::OPTION_ARGUMENT::NONE, [&](const std::string&) { init = true; }},
      {"help", 'h', tk::OPTION_ARGUMENT::NONE, [&](const std::string&) { command.mode = BINDER_MODE::HELP; }},
      {"version", 'V', tk::OPTION_ARGUMENT::NONE, [&](const std::string&) { command.mode = BINDER_MODE::VERSION; }},
  };
  command.include_files = tk::read_command_line(argc, argv, options);
  if (command.mode == BINDER_MODE::HELP || command.mode == BINDER_MODE::VERSION) return command;
  if (init) {
    if (command.mode != BINDER_MODE::DIALOGS || prototype_given || !command.include_files.empty())
      throw tk::USAGE_ERROR("--init goes alone");
    command.mode = BINDER_MODE::INIT;
    return command;
  }
  if (command.mode == BINDER_MODE::DIALOGS) {
    if (prototype_given) throw tk::USAGE_ERROR("--prototype goes with -n");
    if (!command.include_files.empty()) throw tk::USAGE_ERROR("include files go with -n");
    return command;
  }
  const std::size_t given = command.include_files.size();
  if (given != static_cast<std::size_t>(command.questions))
    throw tk::USAGE_ERROR("-n " + std::to_string(command.questions) + " wants " + std::to_string(command.questions) +
                          " include files, " + std::to_string(given) + " given");
  return command;
}

}  // namespace KUTEST
