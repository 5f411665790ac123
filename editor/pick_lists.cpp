/*
 * Shows a question's items as rows of a bordered window and tells which row the user settled on.
 * An opener builds the list through INIT, which turns a list reporting an error into null, and
 * then adds search, explosion and frame decoration. run_pick_list shows it, and chosen_item maps
 * the last choice back to an item. The list refers to the caller's items but copies their kind
 * letters once, so the items must outlive it and keep their number and order while it exists.
 */
#include "editor/pick_lists.h"

#include <algorithm>

#include "toolkit/colors.h"
#include "toolkit/command.h"
#include "toolkit/system/program_exit.h"
#include "toolkit/system/string_helpers.h"
#include "toolkit/window.h"

namespace KUPROCS {
namespace {

constexpr std::uint32_t PICKWINDOWOPTIONS = tk::DEFWINDOWOPTIONS | tk::WBORDERED;
constexpr int kExplosionDelay = 20;

// A constructor has no result to return, so the error is read once the list exists, and a failed
// list is destroyed here.
template <typename List>
std::unique_ptr<List> checked(std::unique_ptr<List> list) {
  if (list->RAWERROR() != 0) list.reset();
  return list;
}

void set_up_for_use(tk::PICKLIST& list, const std::string& header) {
  list.SETSEARCHMODE(tk::PICKCHARSEARCH);
  list.ENABLEEXPLOSIONS(kExplosionDelay);
  list.WFRAME.ADDSHADOW(tk::SHBR, tk::SHOVERWRITE);
  list.WFRAME.ADDHEADER(header, tk::HETC);
}

}  // namespace

ItemPickList::ItemPickList(int X1, int Y1, int X2, int Y2, const question::ItemList& items, tk::PICKCHOICE choice)
    : PICKLIST(X1, Y1, X2, Y2, tk::DEFAULTCOLORSET, PICKWINDOWOPTIONS, kPickItemWidth, items.SIZE(), tk::PICKVERTICAL,
               choice),
      items_(items) {
  // Sized first, because transform writes through begin() and does not grow the string.
  kinds_.resize(items.SIZE());
  std::transform(items.begin(), items.end(), kinds_.begin(),
                 [](const question::OPLINES& item) { return tk::UPCASE(item.KIND); });
}

std::string ItemPickList::ITEMSTRING(std::size_t ITEM) const {
  const question::OPLINES* item = items_.at(ITEM);
  return item ? question::item_text(*item) : std::string();
}

const question::OPLINES* ItemPickList::chosen_item() const { return items_.at(GETLASTCHOICE()); }

// Both ends are inclusive positions from 1, and 0 means not found. With kinds_ "QAQ", wanted 'Q',
// from 2 and to 3, the search starts at index 1, finds index 2 and returns 3.
std::size_t ItemPickList::find_first_char(char wanted, std::size_t from, std::size_t to) const {
  to = std::min(to, kinds_.size());
  // An empty list has made `to` 0, so it ends here; a `from` of 0 would wrap round in from - 1.
  if (from < 1 || from > to) return 0;
  const std::size_t found = std::string_view(kinds_).substr(0, to).find(wanted, from - 1);
  return found == std::string_view::npos ? 0 : found + 1;
}

MYPICKLIST::MYPICKLIST(int X1, int Y1, int X2, int Y2, const question::ItemList& ZELLINES)
    : ItemPickList(X1, Y1, X2, Y2, ZELLINES, tk::SINGLECHOICE) {}

std::unique_ptr<MYPICKLIST> MYPICKLIST::INIT(int X1, int Y1, int X2, int Y2, const question::ItemList& ZELLINES) {
  return checked(std::make_unique<MYPICKLIST>(X1, Y1, X2, Y2, ZELLINES));
}

MYPICKLIST2::MYPICKLIST2(int X1, int Y1, int X2, int Y2, const question::ItemList& ZELLINES)
    : ItemPickList(X1, Y1, X2, Y2, ZELLINES, tk::MULTIPLECHOICE) {
  SETSELECTMARKER(std::string(1, kSelectMarker), "");
}

std::unique_ptr<MYPICKLIST2> MYPICKLIST2::INIT(int X1, int Y1, int X2, int Y2, const question::ItemList& ZELLINES) {
  return checked(std::make_unique<MYPICKLIST2>(X1, Y1, X2, Y2, ZELLINES));
}

std::unique_ptr<MYPICKLIST> open_pick_list(const question::ItemList& items, const std::string& header) {
  std::unique_ptr<MYPICKLIST> ZELPICKLIST = MYPICKLIST::INIT(kPickX1, kPickY1, kPickX2, kPickY2, items);
  // The dereference below relies on end_program not returning.
  if (!ZELPICKLIST) tk::end_program(0, "failed to init picklist, exiting");
  set_up_for_use(*ZELPICKLIST, header);
  return ZELPICKLIST;
}

std::unique_ptr<MYPICKLIST2> open_pick_list2(const question::ItemList& items, const std::string& header) {
  std::unique_ptr<MYPICKLIST2> ZELPICKLIST2 = MYPICKLIST2::INIT(kPickX1, kPickY1, kPickX2, kPickY2, items);
  if (!ZELPICKLIST2) tk::end_program(0, "failed to init picklist2, exiting");
  set_up_for_use(*ZELPICKLIST2, header);
  return ZELPICKLIST2;
}

bool run_pick_list(tk::PICKLIST& list) {
  list.PROCESS();
  list.ERASE();
  return list.GETLASTCOMMAND() == tk::CCSELECT;
}

}  // namespace KUPROCS
