#pragma once

namespace KUTEST {

// binder's main routine: one run from the required-files check to the MAKE run.
void MAIN();

}  // namespace KUTEST
