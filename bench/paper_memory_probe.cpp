// quill --export as quill runs it, in a process of its own, for measuring its resident size: the
// export its arguments ask for (they are quill's), then the most that was resident while it ran,
// in kilobytes, and the export's exit status.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "check/question_drawing.h"
#include "editor/command_line.h"
#include "editor/export_command.h"

namespace {

long peak_resident_kb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const KUPROCS::QuillCommand command = KUPROCS::read_quill_command_line(argc, argv);
  std::ostringstream out;
  const int status = KUPROCS::export_question(command.exporting, check::draw_question, out, std::cerr);
  std::printf("%ld %d\n", peak_resident_kb(), status);
  return 0;
}
