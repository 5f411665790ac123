// quill's editor in a process of its own, for measuring its resident size: empty, then with the
// question of the library file Q.LIB in the current directory loaded by the Load command. Prints
// both sizes in kilobytes and the number of items loaded.

#include <cstdio>
#include <fstream>
#include <string>

#include "dialogs/settings.h"
#include "editor/commands.h"
#include "editor/dialog_settings.h"
#include "question/question_document.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"

namespace {

long resident_kb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

int main() {
  KUUTILS::use_settings(KUPROCS::kQuillDialogs);
  tk::HeadlessBackend backend;
  backend.keep_screens(false);
  tk::Crt crt(backend);
  question::QuestionDocument document;
  const long empty = resident_kb();
  backend.type("Enter");
  KUPROCS::READ_OLD_QUESTION(document);
  const long loaded = resident_kb();
  std::printf("%ld %ld %zu\n", empty, loaded, document.ZELLINES.SIZE());
  return 0;
}
