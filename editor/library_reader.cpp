/*
 * Loads a question's items from a stream, registering their type before the load; a failed opening
 * gives nothing.
 */
#include "library_reader.h"

#include "toolkit/idstream.h"

namespace KUPROCS {

std::optional<ITEMLIST> load_question(const std::string& file) {
  tk::BUFIDSTREAM NLS(file, tk::SOPEN, LIBRARY_BUFFER_SIZE);
  if (NLS.PEEKSTATUS() != 0) return std::nullopt;
  register_item_type(NLS);
  return ITEMLIST::LOAD(NLS);
}

}  // namespace KUPROCS
