/*
 * Sets up a directory list window, runs it on the given mask and passes its status back, including
 * a failure to create the window.
 */
#include "dialogs/file_list.h"

#include "dialogs/main_colors.h"
#include "toolkit/dirlist.h"
#include "toolkit/window.h"

namespace KUUTILS {

std::uint16_t GETFILEBYLIST(std::string& FNAME) {
  tk::DIRLIST list(15, 12, 66, 23, MAINCOLORS, tk::DEFWINDOWOPTIONS | tk::WBORDERED, tk::PICKSNAKING);
  if (list.RAWERROR() != 0) return list.RAWERROR();
  list.DIOPTIONSON(tk::DIEXITIFONE | tk::DIOPTIMIZESIZE);
  list.PKOPTIONSON(tk::PKMOUSEPAGE);
  list.SETPADSIZE(1, 1);
  list.SETNAMEFORMAT();
  list.SETSORTORDER(tk::SORTDIRNAME);
  list.SETSEARCHMODE(tk::PICKCHARSEARCH);
  list.ADDMASKHEADER(true, 1, 40, tk::HETC);
  // FNAME also receives the result, so the mask is kept in a separate string.
  const std::string mask = FNAME;
  return list.GETFILENAME(mask, tk::FADIRECTORY, FNAME);
}

}  // namespace KUUTILS
