#include "export/answer_tolerance.h"

#include "toolkit/system/string_helpers.h"

namespace exporting {

const question::OPLINES* answer_item(const question::ItemList& items) {
  const question::OPLINES* answer = nullptr;
  for (const question::OPLINES& item : items)
    if (tk::UPCASE(item.KIND) == 'A') answer = &item;
  return answer;
}

}  // namespace exporting
