#pragma once
// Where an exported bank goes: standard output, or a file that is replaced only once the whole
// bank is in it.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace KUPROCS {

// Writes `text` to the file `output`, or to `out` when there is none. The reason when it could
// not be written; a file then keeps what it held before and no part of the bank is left behind.
std::optional<std::string> write_bank(std::string_view text, const std::optional<std::string>& output,
                                      std::ostream& out);

}  // namespace KUPROCS
