/*
 * Goes through the whole list without stopping early, so a later 'A' or 'a' item replaces an
 * earlier one.
 */
#include "editor/export/answer_tolerance.h"

#include "toolkit/system/string_helpers.h"

namespace KUPROCS {

const OPLINES* answer_item(const ItemList& items) {
  const OPLINES* answer = nullptr;
  for (const OPLINES& item : items)
    if (tk::UPCASE(item.KIND) == 'A') answer = &item;
  return answer;
}

}  // namespace KUPROCS
