#include "toolkit/system/program_exit.h"

#include <cstring>

namespace tk {

void io_error_exit(const std::string& file, int error_number) {
  throw ProgramExit(error_number, "Runtime error " + std::to_string(error_number) + ": " + file + ": " +
                                      std::strerror(error_number),
                    ProgramExit::Stream::err);
}

}  // namespace tk
