/*
 * Chains the name popup to the file list: the typed name or mask gets its default extension, the
 * list turns it into a file, and the list's status decides between success, silence and an error
 * popup.
 */
#include "dialogs/existing_file.h"

#include <cstdint>

#include "dialogs/file_list.h"
#include "dialogs/name_entry.h"
#include "dialogs/popups.h"
#include "toolkit/system/errors.h"
#include "toolkit/system/file_names.h"
#include "toolkit/system/string_helpers.h"

namespace KUUTILS {

bool POPUPGETEXISTINGFILE(const std::string& HEADER, const std::string& PROMPT, int MAXLEN, const std::string& DEFEXT,
                          std::string& FNAME) {
  bool result = false;
  if (FNAME.empty()) FNAME = DEFEXT.empty() ? "*.*" : "*." + DEFEXT;
  if (!popup_get_disk_name(HEADER, PROMPT, true, true, MAXLEN, FNAME)) return false;
  if (!FNAME.empty()) FNAME = tk::DEFAULTEXTENSION(FNAME, DEFEXT);
  const std::uint16_t code = GETFILEBYLIST(FNAME);
  // The remainder drops the error class and leaves the number that the cases compare; the default
  // message shows the whole code.
  switch (code % 10000) {
    case 0: result = true; break;
    case tk::ECFILENOTFOUND: POPUPERRORMESSAGE(std::string(tk::EMFILENOTFOUND)); break;
    // Leaving the list is the user's own choice, so nothing is shown.
    case tk::ECNOPICKSELECTION: break;
    case tk::ECOUTOFMEMORY: INSUFFICIENTMEMORY(); break;
    case tk::ECNOMOREFILES: POPUPERRORMESSAGE(std::string(tk::EMNOMOREFILES)); break;
    case tk::ECPATHNOTFOUND: POPUPERRORMESSAGE(std::string(tk::EMPATHNOTFOUND)); break;
    default: POPUPERRORMESSAGE("Error " + tk::LONG2STR(code) + " getting filename"); break;
  }
  return result;
}

}  // namespace KUUTILS
