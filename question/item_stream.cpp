// Items and the item list in an id-stream: the records of the question library file.

#include "question/items.h"
#include "toolkit/system/idstream.h"

namespace question {

std::optional<OPLINES> OPLINES::LOAD(tk::IDSTREAM& S) {
  OPLINES item;
  S.READ(&item.KIND, 1);
  item.LINE = S.READSTRING();
  item.LINE_2 = S.READSTRING();
  // One check stands for all three reads: the fields are filled in before it, so an item read only
  // in part has to be dropped here.
  if (S.PEEKSTATUS() != 0) return std::nullopt;
  return item;
}

// The fields go out in the order LOAD takes them in; a change to one without the other makes
// existing library files unreadable.
void OPLINES::STORE(tk::IDSTREAM& S) const {
  S.WRITE(&KIND, 1);
  S.WRITESTRING(LINE);
  S.WRITESTRING(LINE_2);
}

void register_item_type(tk::IDSTREAM& S) {
  S.REGISTERTYPE<OPLINES>(
      OTZELLINESDATA, VEZELLINESDATA, [](const OPLINES& item, tk::IDSTREAM& s) { item.STORE(s); }, &OPLINES::LOAD);
}

void ItemList::STORE(tk::IDSTREAM& S) const { tk::store_list(S, items_); }

std::optional<ItemList> ItemList::LOAD(tk::IDSTREAM& S) {
  std::optional<std::vector<OPLINES>> items = tk::load_list<OPLINES>(S);
  if (!items) return std::nullopt;
  ItemList list;
  list.items_ = std::move(*items);
  return list;
}

}  // namespace question
