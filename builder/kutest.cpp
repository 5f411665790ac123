#include "kutest.h"

#include "toolkit/crt.h"

namespace KUTEST {

void MAIN() {
  tk::REINITCRT();
  tk::CLRSCR();
}

}  // namespace KUTEST
