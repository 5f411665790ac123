/*
 * Looks up, removes and filters a question's items by positions that count from 1. The filters
 * hand back positions and not items, so a caller goes back to the list through at(). DELETE moves
 * the later items down by one, so positions gathered before it no longer fit.
 */
#include "question/items.h"

#include "toolkit/system/string_helpers.h"

namespace question {

OPLINES* ItemList::at(std::size_t position) {
  // Position 0 fails the first test, before the subtraction could wrap round; position 1 is
  // items_[0].
  return position >= 1 && position <= items_.size() ? &items_[position - 1] : nullptr;
}

const OPLINES* ItemList::at(std::size_t position) const {
  return position >= 1 && position <= items_.size() ? &items_[position - 1] : nullptr;
}

void ItemList::DELETE(std::size_t position) {
  if (position >= 1 && position <= items_.size())
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position - 1));
}

std::vector<std::size_t> positions_of(const ItemList& items, char kind) {
  std::vector<std::size_t> positions;
  for (std::size_t p = 1; p <= items.SIZE(); ++p)
    if (tk::UPCASE(items.at(p)->KIND) == kind) positions.push_back(p);
  return positions;
}

bool is_variable(const OPLINES& item) {
  const char k = tk::UPCASE(item.KIND);
  return k == 'I' || k == 'R' || k == 'S';
}

std::vector<std::size_t> question_text_positions(const ItemList& items) {
  std::vector<std::size_t> texts;
  for (std::size_t p = 1; p <= items.SIZE(); ++p)
    if (items.at(p)->KIND == 'Q') texts.push_back(p);
  return texts;
}

std::string item_text(const OPLINES& item) {
  // An item of kind E with LINE "a+b" and LINE_2 "sign" reads "E:a+b<=>sign".
  return tk::cap_string(std::string(1, item.KIND) + ":" + item.LINE + "<=>" + item.LINE_2);
}

}  // namespace question
