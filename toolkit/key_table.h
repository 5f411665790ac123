#pragma once
// A screen's key table: the keys the screen takes, each with what it does there. A screen acts on
// a key only through its table, so what the table lists is what the screen's F1 help must name.

#include <optional>
#include <vector>

#include "toolkit/platform/keys.h"

namespace tk {

// Stands in a key table for every typed character the table does not name itself; its scan code
// is no key's, least of all an Alt key's (0xFD), which is_alt_key would take it for.
inline constexpr KeyCode kKeyTyped = 0xFC00;

template <typename Action>
class KeyTable {
 public:
  // Where a key is bound twice, the first binding holds.
  KeyTable& bind(KeyCode key, Action action) {
    bindings_.push_back({key, action});
    return *this;
  }

  // What `key` does on the screen; none for a key it does not take. Any key with the character
  // of Enter or Esc is that key.
  std::optional<Action> action_of(KeyCode key) const {
    const KeyCode named = key_char(key) == 13 ? kKeyEnter : key_char(key) == 27 ? kKeyEsc : key;
    for (const Binding& b : bindings_)
      if (b.key == named) return b.action;
    if (is_typed_char(key))
      for (const Binding& b : bindings_)
        if (b.key == kKeyTyped) return b.action;
    return std::nullopt;
  }

  // The keys the table takes, in the order they were bound.
  std::vector<KeyCode> keys() const {
    std::vector<KeyCode> out;
    for (const Binding& b : bindings_) out.push_back(b.key);
    return out;
  }

 private:
  struct Binding {
    KeyCode key;
    Action action;
  };
  std::vector<Binding> bindings_;
};

}  // namespace tk
