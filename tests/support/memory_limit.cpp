/*
 * Lowers this process's soft RLIMIT_DATA to its present data size plus an allowance.
 */
#include "tests/support/memory_limit.h"

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace testing_support {

bool limit_memory_growth(std::uintmax_t extra_bytes) {
  std::ifstream status("/proc/self/status");
  std::uintmax_t data = 0;
  // VmData is given in kB, so a line with 2048 yields 2097152 bytes; data stays 0 when no such
  // line is found.
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmData:", 0) == 0) data = std::stoull(line.substr(7)) * 1024;
  rlimit limit{};
  if (data == 0 || ::getrlimit(RLIMIT_DATA, &limit) != 0) return false;
  limit.rlim_cur = data + extra_bytes;
  return ::setrlimit(RLIMIT_DATA, &limit) == 0;
}

}  // namespace testing_support
