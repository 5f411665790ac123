/*
 * Shortens a path from the left to fit between two fixed texts.
 */
#include "dialogs/fitted_path.h"

namespace KUUTILS {

std::string fit_path(std::string_view before, std::string_view path, std::string_view after, std::size_t room) {
  constexpr std::string_view cut = "...";
  const std::size_t used = before.size() + after.size();
  // Unsigned subtraction would wrap, hence the test. With room 20 and 8 used, 12 are left: a
  // longer path keeps its last 9 characters after the dots.
  const std::size_t left = room > used ? room - used : 0;
  std::string text(before);
  if (path.size() <= left) {
    text += path;
  } else {
    const std::size_t keep = left > cut.size() ? left - cut.size() : 0;
    (text += cut) += path.substr(path.size() - keep);
  }
  return text += after;
}

}  // namespace KUUTILS
