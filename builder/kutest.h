#pragma once
// binder: from the required-files check to the make run.

namespace KUTEST {

// binder's main routine: one run from the required-files check to the make run.
void MAIN();

}  // namespace KUTEST
