#pragma once
// Building the check harness around a question in the check's private directory. On the
// harness's other parts, which the cache keeps (built from the harness's sources alone when it
// holds none that are sound), only the question's unit is compiled and the program linked; where
// there is no cache, or its parts do not build it, everything is compiled around the question
// and linked, and nothing is kept. Either way the program is the same.

#include <string>

#include "check/check_harness.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/private_dir.h"

namespace check {

struct HarnessBuild {
  enum class Failure { none, staging, compiler, linker };
  Failure failure = Failure::none;
  // Why the sources could not be written into the directory.
  std::string staging_error;
  // The compiler's or the linker's run that failed, or the run an ending signal interrupted.
  tk::ChildResult ran;

  bool built() const { return failure == Failure::none; }
};

// Builds kHarnessProgram in `dir`, which stands and is empty, around the include text `text`,
// with the compiler `fpc`.
HarnessBuild build_harness(const std::string& fpc, const HarnessFiles& files, const std::string& text,
                           const tk::PrivateDir& dir);

}  // namespace check
