#include "editor/export/answer_tolerance.h"

#include <algorithm>
#include <cctype>

namespace KUPROCS {
namespace {

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool same_identifier(const std::string& a, const std::string& b) {
  return std::ranges::equal(a, b, [](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace

const OPLINES* answer_item(const ItemList& items) {
  const OPLINES* answer = nullptr;
  for (const OPLINES& item : items)
    if (upper(item.KIND) == 'A') answer = &item;
  return answer;
}

double answer_tolerance(const ItemList& items) {
  const OPLINES* answer = answer_item(items);
  if (answer == nullptr) return kRealAnswerTolerance;
  const auto variable = std::ranges::find_if(items, [&](const OPLINES& item) {
    const char kind = upper(item.KIND);
    return (kind == 'I' || kind == 'R' || kind == 'S') && same_identifier(item.LINE, answer->LINE);
  });
  return variable != items.end() && upper(variable->KIND) == 'I' ? 0.0 : kRealAnswerTolerance;
}

}  // namespace KUPROCS
