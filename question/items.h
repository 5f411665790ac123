#pragma once
// The question's items: a kind letter and two strings whose meaning depends on the kind, kept
// in question order.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tk {
class IDSTREAM;
}

namespace question {

inline constexpr int OTZELLINESDATA = 1000;
inline constexpr int VEZELLINESDATA = 0;

struct OPLINES {
  char KIND = ' ';
  std::string LINE;
  std::string LINE_2;

  // One item from the stream: KIND as one byte, then LINE and LINE_2, each a length byte and
  // its characters. None when the stream reports an error afterwards.
  static std::optional<OPLINES> LOAD(tk::IDSTREAM& S);
  void STORE(tk::IDSTREAM& S) const;
};

// The item list. Positions count from 1, as the pick lists report them; looking one up is
// direct, so drawing any row of a long list costs the same.
class ItemList {
 public:
  ItemList() = default;
  ItemList(std::initializer_list<OPLINES> items) : items_(items) {}
  explicit ItemList(std::vector<OPLINES> items) : items_(std::move(items)) {}

  std::size_t SIZE() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void APPEND(OPLINES item) { items_.push_back(std::move(item)); }
  // The item at a position from 1 to SIZE(); none outside that range.
  OPLINES* at(std::size_t position);
  const OPLINES* at(std::size_t position) const;
  void DELETE(std::size_t position);
  void clear() { items_.clear(); }

  // Every item as a record of the stream, in list order, then the end marker.
  void STORE(tk::IDSTREAM& S) const;
  // The items of the stream up to its end marker; none when any record fails before it.
  static std::optional<ItemList> LOAD(tk::IDSTREAM& S);

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<OPLINES> items_;
};

// The buffer of the library file's stream. A large one keeps the system calls few: a question of
// many long items then reads and writes as fast as its bytes can be copied.
inline constexpr std::size_t kLibraryBufferSize = 64 * 1024;

// Registers OPLINES with a stream under OTZELLINESDATA and VEZELLINESDATA, before any item is
// read or written.
void register_item_type(tk::IDSTREAM& S);

// The positions of the items of a kind, in list order, kinds compared in upper case as the
// include text compares them: the k-th wrong answer a draw gives is the item at the k-th 'E'.
std::vector<std::size_t> positions_of(const ItemList& items, char kind);

// An integer, real or string variable (I, R or S in either case): the items whose values the
// .SAV file holds, a line each in list order.
bool is_variable(const OPLINES& item);

// The positions of the items that make the question text: upper-case Q alone, as the include
// text takes them.
std::vector<std::size_t> question_text_positions(const ItemList& items);

// The one-line form of an item in the pick lists: KIND, ":", LINE, "<=>", LINE_2, cut at 255.
std::string item_text(const OPLINES& item);

}  // namespace question
