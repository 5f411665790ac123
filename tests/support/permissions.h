#pragma once
// File permissions that bind root too. While a guard lives, the capabilities that let root
// write into any directory and read any file leave the effective set of this thread, so that a
// directory without write permission refuses a new file as it does for any user; they come
// back when the guard goes. For other users it changes nothing.

namespace testing_support {

class PermissionsBind {
 public:
  PermissionsBind();
  ~PermissionsBind();
  PermissionsBind(const PermissionsBind&) = delete;
  PermissionsBind& operator=(const PermissionsBind&) = delete;

 private:
  bool dropped_ = false;
};

}  // namespace testing_support
