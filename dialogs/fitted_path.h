#pragma once
// A text that names a path, fitted to the room a popup gives it: the path gives up its beginning,
// so that the words around it and the file's own name stay in view. Only what is shown is cut;
// the path itself is never changed.

#include <cstddef>
#include <string>
#include <string_view>

namespace KUUTILS {

// `before`, `path` and `after` in at most `room` characters when the words around the path leave
// it room for "..." and more; a path that does not fit loses characters from its left end, and
// "..." stands in their place.
std::string fit_path(std::string_view before, std::string_view path, std::string_view after, std::size_t room);

}  // namespace KUUTILS
