#pragma once
// Running a program as on a kernel, or in a container, that refuses user and PID namespaces to
// its users: in a user namespace of its own whose limit of namespaces is 0, so that every
// namespace it asks for is refused and it must do without.

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The command line that runs `argv` so; none where this system cannot make even that namespace
// (it refuses them already, and `argv` as it stands runs without).
std::optional<std::vector<std::string>> with_namespaces_refused(const std::vector<std::string>& argv);

}  // namespace testing_support
