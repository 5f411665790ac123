#include "dialogs/directory_viewer.h"

#include "dialogs/popups.h"
#include "toolkit/colors.h"
#include "toolkit/command.h"
#include "toolkit/crt.h"
#include "toolkit/dirlist.h"
#include "toolkit/system/errors.h"
#include "toolkit/system/program_exit.h"
#include "toolkit/system/string_helpers.h"
#include "toolkit/window.h"

namespace KUUTILS {
namespace {

// Every kind of entry: read-only, hidden, system, volume label, directory and archive.
constexpr std::uint8_t kAnyEntry = 0x3F;

}  // namespace

void SHOW_CURRENT_DIRECTORY() {
  tk::DIRLIST DIRVIEWLIST(25, 5, 55, 20, tk::DEFAULTCOLORSET, tk::DEFWINDOWOPTIONS | tk::WBORDERED, tk::PICKVERTICAL);
  if (DIRVIEWLIST.RAWERROR() != 0)
    tk::end_program(0, "Failed to Init DirList,  Status = " + tk::LONG2STR(DIRVIEWLIST.RAWERROR()));
  DIRVIEWLIST.SETPOSLIMITS(1, 1, tk::SCREENWIDTH(), tk::SCREENHEIGHT() - 1);
  DIRVIEWLIST.SETPADSIZE(1, 1);
  DIRVIEWLIST.DIOPTIONSON(tk::DIOPTIMIZESIZE);
  DIRVIEWLIST.ADDMASKHEADER(true, 1, 30, tk::HETC);
  DIRVIEWLIST.SETSORTORDER(tk::SORTNAME);
  DIRVIEWLIST.SETNAMESIZETIMEFORMAT("<dir>", "Mm/dd/yy", "Hh:mmt");
  // A directory that cannot be read shows as an empty list; one that is gone has nothing to show.
  if (DIRVIEWLIST.SETMASK("*.*", kAnyEntry) % 10000 == tk::ECPATHNOTFOUND) {
    POPUPERRORMESSAGE(std::string(tk::EMPATHNOTFOUND));
    return;
  }
  bool DIRVIEWDONE = false;
  do {
    DIRVIEWLIST.PROCESS();
    if (DIRVIEWLIST.GETLASTCOMMAND() == tk::CCQUIT) DIRVIEWDONE = true;
  } while (!DIRVIEWDONE);
}

}  // namespace KUUTILS
