/*
 * Processes commands in a browser until it quits or fails, then erases it.
 */
#include "editor/browsing.h"

namespace KUPROCS {

void browse(tk::BROWSER& B) {
  B.SETSTATUSPROC(tk::BROWSESTATUS);
  do {
    B.PROCESS();
  } while (B.GETLASTCOMMAND() != tk::CCQUIT && B.GETLASTCOMMAND() != tk::CCERROR);
  B.ERASE();
}

}  // namespace KUPROCS
