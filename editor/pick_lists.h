#pragma once
// The pick lists of the question's items: one row per item, its item text, chosen by position.
// MYPICKLIST takes one choice (Edit, Delete, the answer pick, the composer's variable pick);
// MYPICKLIST2 lets several rows be marked (Exchange).

#include <cstddef>
#include <memory>
#include <string>

#include "question/items.h"
#include "toolkit/picklist.h"

namespace KUPROCS {

// The interior corners every use of an item pick list gives it.
inline constexpr int kPickX1 = 15;
inline constexpr int kPickY1 = 3;
inline constexpr int kPickX2 = 75;
inline constexpr int kPickY2 = 20;
// Rows are shown in a column this wide; longer item texts are cut by the list.
inline constexpr int kPickItemWidth = 60;
// The mark of a marked row in MYPICKLIST2: a check mark.
inline constexpr char kSelectMarker = '\xFB';

// What both item pick lists share: the rows are the items' text, looked up by position.
class ItemPickList : public tk::PICKLIST {
 public:
  std::string ITEMSTRING(std::size_t ITEM) const override;
  // The item at the last choice; none when the list has no row there (an empty question).
  const question::OPLINES* chosen_item() const;

 protected:
  ItemPickList(int X1, int Y1, int X2, int Y2, const question::ItemList& items, tk::PICKCHOICE choice);
  // Every row starts with the item's kind letter. The letters are noted side by side when the
  // list is made, a byte each, so that a search looks through them as fast as memory can be read
  // instead of visiting the items.
  std::size_t find_first_char(char wanted, std::size_t from, std::size_t to) const override;

 private:
  const question::ItemList& items_;
  // The kind letter of the item at each position (from 1 at index 0), in upper case.
  std::string kinds_;
};

class MYPICKLIST : public ItemPickList {
 public:
  // A list over the items as they are now; none when the toolkit cannot build it.
  static std::unique_ptr<MYPICKLIST> INIT(int X1, int Y1, int X2, int Y2, const question::ItemList& ZELLINES);
  MYPICKLIST(int X1, int Y1, int X2, int Y2, const question::ItemList& ZELLINES);
};

class MYPICKLIST2 : public ItemPickList {
 public:
  static std::unique_ptr<MYPICKLIST2> INIT(int X1, int Y1, int X2, int Y2, const question::ItemList& ZELLINES);
  MYPICKLIST2(int X1, int Y1, int X2, int Y2, const question::ItemList& ZELLINES);
};

// Builds the pick list of a use at the usual corners and sets it up as every use does: search by
// first letter, an exploding window, a shadow at the bottom right and the use's header centred on
// the top border. A list the toolkit cannot build ends the program.
std::unique_ptr<MYPICKLIST> open_pick_list(const question::ItemList& items, const std::string& header);
std::unique_ptr<MYPICKLIST2> open_pick_list2(const question::ItemList& items, const std::string& header);

// Shows the list until the user leaves it, then takes it off the screen; true when a choice was made.
bool run_pick_list(tk::PICKLIST& list);

}  // namespace KUPROCS
