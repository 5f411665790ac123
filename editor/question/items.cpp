/*
 * Reaches a question's items by position, counted from 1, where a position outside the list gives
 * null or deletes nothing, and makes an item's one-line text.
 */
#include "editor/question/items.h"

#include "toolkit/system/string_helpers.h"

namespace KUPROCS {

OPLINES* ItemList::at(std::size_t position) {
  return position >= 1 && position <= items_.size() ? &items_[position - 1] : nullptr;
}

const OPLINES* ItemList::at(std::size_t position) const {
  return position >= 1 && position <= items_.size() ? &items_[position - 1] : nullptr;
}

void ItemList::DELETE(std::size_t position) {
  if (position >= 1 && position <= items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position - 1));
}

// KIND 'Q', LINE "a" and LINE_2 "b" give "Q:a<=>b".
std::string item_text(const OPLINES& item) {
  return tk::cap_string(std::string(1, item.KIND) + ":" + item.LINE + "<=>" + item.LINE_2);
}

}  // namespace KUPROCS
