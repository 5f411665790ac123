/*
 * Runs a command line through run_child as the single argument after -c; an empty COMSPEC counts
 * as unset.
 */
#include "toolkit/system/command_processor.h"

#include <cstdlib>

namespace tk {

std::string command_processor() {
  const char* comspec = std::getenv("COMSPEC");
  return comspec && *comspec ? comspec : "/bin/sh";
}

ChildResult run_command_line(const std::string& command_line, const ChildOptions& options) {
  return run_child(command_processor(), {"-c", command_line}, options);
}

}  // namespace tk
