#include "dialogs/settings.h"
#include "editor.h"
#include "toolkit/program_main.h"

int main() {
  KUUTILS::USE_SETTINGS(KUUTILS::PROGRAM::QUILL);
  return tk::run_program(KUPROCS::MAIN);
}
