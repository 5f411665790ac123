#pragma once
// The question's items: a kind letter and two strings whose meaning depends on the kind, kept
// in question order.

#include <cstddef>
#include <string>
#include <vector>

namespace KUPROCS {

inline constexpr int OTZELLINESDATA = 1000;
inline constexpr int VEZELLINESDATA = 0;

struct OPLINES {
  char KIND = ' ';
  std::string LINE;
  std::string LINE_2;
};

// The item list. Positions count from 1, as the pick lists report them; looking one up is
// direct, so drawing any row of a long list costs the same.
class ITEMLIST {
 public:
  std::size_t SIZE() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void APPEND(OPLINES item) { items_.push_back(std::move(item)); }
  // The item at a position from 1 to SIZE(); none outside that range.
  OPLINES* at(std::size_t position);
  const OPLINES* at(std::size_t position) const;
  void DELETE(std::size_t position);
  void clear() { items_.clear(); }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<OPLINES> items_;
};

// The one-line form of an item in the pick lists: KIND, ":", LINE, "<=>", LINE_2, cut at 255.
std::string ITEM_TEXT(const OPLINES& item);

}  // namespace KUPROCS
