/*
 * Turns binder's arguments into a BinderCommand, or throws a UsageError for options that do not go
 * together. The functions in the option table mostly just note what was given; the rules between
 * options are tested after tk::read_command_line(), when everything is known. On return, mode
 * names the job to do, and for a run without dialogs there are as many include files as questions.
 */
#include "builder/command_line.h"

#include "toolkit/system/command_line.h"

namespace KUTEST {

// Nothing ties this text to the option table below: the options and the range 1 to 9 are stated
// again here and must be kept in step by hand.
const char* const kBinderUsage =
    "Usage: binder [--no-check]\n"
    "       binder -n N [--prototype P] [--no-check] FILE.IN1...\n"
    "       binder --init\n"
    "Binds up to nine questions written by quill into a test program and runs make\n"
    "on it. Without options binder asks for everything on the screen. Each question\n"
    "is checked first, drawn a thousand times as quill --check draws it; a question\n"
    "with problems is bound only when the teacher says so, never with -n.\n"
    "\n"
    "  -n, --questions N  bind N questions (1 to 9) without dialogs, for scripts:\n"
    "                     no confirmation, no pause, no terminal; question k\n"
    "                     includes the k-th FILE.IN1, and make's output goes to\n"
    "                     standard output\n"
    "  --prototype P      the prototype unit: PROTOTYP unless given, with the\n"
    "                     extension .PAS when it has none\n"
    "  --no-check         bind the questions without checking them\n"
    "  --init             copy the example test kit into the current directory,\n"
    "                     keeping every file that is there already\n"
    "  -h, --help         show this help and end\n"
    "  -V, --version      show the version and end\n"
    "\n"
    "Exit status: 0 a good build, a declined confirmation or the whole kit in place;\n"
    "1 binder or make gave up, a question with problems was not bound, or a kit file\n"
    "could not be copied; 2 a command line binder cannot take; 128+n ended by signal\n"
    "n. More in binder(1).\n";

BinderCommand read_binder_command_line(int argc, char* argv[]) {
  BinderCommand command;
  // Noted apart, since the prototype has a default and its name alone would not tell whether the
  // option was given.
  bool prototype_given = false;
  bool init = false;
  const tk::Option options[] = {
      {"questions", 'n', tk::OptionArgument::required,
       [&](const std::string& n) {
         command.mode = BinderMode::without_dialogs;
         command.questions = tk::option_number("-n", n, 1, 9);
       }},
      {"prototype", 0, tk::OptionArgument::required,
       [&](const std::string& p) {
         command.prototype = p;
         prototype_given = true;
       }},
      {"no-check", 0, tk::OptionArgument::none, [&](const std::string&) { command.check_questions = false; }},
      {"init", 0, tk::OptionArgument::none, [&](const std::string&) { init = true; }},
      {"help", 'h', tk::OptionArgument::none, [&](const std::string&) { command.mode = BinderMode::help; }},
      {"version", 'V', tk::OptionArgument::none, [&](const std::string&) { command.mode = BinderMode::version; }},
  };
  command.include_files = tk::read_command_line(argc, argv, options);
  // Returns before the rules below, so binder --help FILE.IN1 shows the help although include
  // files otherwise go with -n.
  if (command.mode == BinderMode::help || command.mode == BinderMode::version) return command;
  if (init) {
    // mode is still dialogs here unless -n changed it, and check_questions still true unless
    // --no-check was given, so those two stand in for flags of their own.
    if (command.mode != BinderMode::dialogs || prototype_given || !command.include_files.empty() ||
        !command.check_questions)
      throw tk::UsageError("--init goes alone");
    // Set only now, as the test above needs the earlier mode to tell whether -n was given.
    command.mode = BinderMode::init;
    return command;
  }
  if (command.mode == BinderMode::dialogs) {
    if (prototype_given) throw tk::UsageError("--prototype goes with -n");
    if (!command.include_files.empty()) throw tk::UsageError("include files go with -n");
    return command;
  }
  const std::size_t given = command.include_files.size();
  // bind_without_dialogs() takes the k-th include file for question k without testing the count,
  // so it must match here: -n 3 with two files ends with "-n 3 wants 3 include files, 2 given".
  if (given != static_cast<std::size_t>(command.questions))
    throw tk::UsageError("-n " + std::to_string(command.questions) + " wants " + std::to_string(command.questions) +
                         (command.questions == 1 ? " include file, " : " include files, ") + std::to_string(given) +
                         " given");
  return command;
}

}  // namespace KUTEST
