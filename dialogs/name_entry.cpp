/*
 * Shows a disk name in its display form for editing and, unless the entry is abandoned, combines
 * the edited text with the old bytes.
 */
#include "dialogs/name_entry.h"

#include "dialogs/popups.h"
#include "toolkit/system/disk_names.h"

namespace KUUTILS {

bool popup_get_disk_name(const std::string& HEADER, const std::string& PROMPT, bool FORCEUPPER, bool TRIMBLANKS,
                         int MAXLEN, std::string& NAME) {
  std::string field = tk::shown_name(NAME);
  if (!POPUPGETSTRING(HEADER, PROMPT, FORCEUPPER, TRIMBLANKS, MAXLEN, field)) return false;
  NAME = tk::edited_disk_name(NAME, field);
  return true;
}

}  // namespace KUUTILS
