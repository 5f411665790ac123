#include "dialogs/settings.h"
#include "kutest.h"
#include "toolkit/program_main.h"

int main() {
  KUUTILS::USE_SETTINGS(KUUTILS::PROGRAM::BINDER);
  return tk::run_program(KUTEST::MAIN);
}
