/*
 * Lowers the process's file size limit for as long as an object lives. SIGXFSZ is ignored
 * meanwhile, as by default it would end the process; a write past the limit then fails with EFBIG.
 */
#include "tests/support/file_size_limit.h"

#include <stdexcept>

namespace testing_support {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  if (::sigaction(SIGXFSZ, &ignore, &previous_action_) != 0 || ::getrlimit(RLIMIT_FSIZE, &previous_) != 0)
    throw std::runtime_error("cannot limit the file size");
  rlimit limit = previous_;
  // Only the soft limit is lowered, so the destructor may raise it again without special rights.
  limit.rlim_cur = bytes;
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot limit the file size");
}

FileSizeLimit::~FileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &previous_);
  ::sigaction(SIGXFSZ, &previous_action_, nullptr);
}

}  // namespace testing_support
