#pragma once
// Reading a question library file whole: the items of a file read to its end marker, or nothing.

#include <optional>
#include <string>

#include "items.h"

namespace KUPROCS {

std::optional<ITEMLIST> load_question(const std::string& file);

}  // namespace KUPROCS
