#pragma once
// binder's exit status for giving up.

namespace KUTEST {

// binder's exit status when make fails or when binder gives up before it (a required file missing,
// a unit that cannot be made, a processor that cannot be started): a script must not go on with an
// old test program.
inline constexpr int kGaveUp = 1;

}  // namespace KUTEST
