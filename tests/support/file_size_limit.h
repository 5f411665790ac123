#pragma once
// A limit on the size of the files this process writes, with SIGXFSZ ignored so that a write
// past it fails (EFBIG) as a write to a full disk does. Unlike permissions it binds root too.
// The previous limit and signal action come back when it goes.

#include <signal.h>
#include <sys/resource.h>

namespace testing_support {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  struct sigaction previous_action_ {};
};

}  // namespace testing_support
