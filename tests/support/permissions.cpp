#include "tests/support/permissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>
#include <stdexcept>

namespace testing_support {
namespace {

// Capabilities are set per thread through the system call itself; the C library's wrappers
// would set them for every thread of the process.
bool set_overrides(bool effective) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
    const unsigned bit = 1u << (cap % 32);
    if (effective)
      data[cap / 32].effective |= bit & data[cap / 32].permitted;
    else
      data[cap / 32].effective &= ~bit;
  }
  return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

PermissionsBind::PermissionsBind() {
  if (::geteuid() != 0) return;
  if (!set_overrides(false)) throw std::runtime_error("cannot give up the permission overrides");
  dropped_ = true;
}

PermissionsBind::~PermissionsBind() {
  if (dropped_) set_overrides(true);
}

}  // namespace testing_support
