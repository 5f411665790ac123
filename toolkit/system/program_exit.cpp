/*
 * Throws the failure as a ProgramExit: ENOENT on x gives code 2 and "Runtime error 2: x: No such
 * file or directory".
 */
#include "toolkit/system/program_exit.h"

namespace tk {

void io_error_exit(const std::string& file, const std::error_code& failure) {
  const int number = failure.value();
  throw ProgramExit(number, "Runtime error " + std::to_string(number) + ": " + file + ": " + failure.message(),
                    ProgramExit::Stream::err);
}

}  // namespace tk
