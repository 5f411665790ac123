#pragma once
// The records the check harness writes, one a draw: tagged lines whose text fields are bytes in
// hexadecimal and whose numbers are the bits of doubles, so every byte and every bit comes back.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/check/drawn_instance.h"

namespace KUPROCS {

struct HarnessDraw {
  // Without its variables and error item, which need the items to be named.
  DrawnInstance instance;
  // The source file of the failing line, as the line information names it.
  std::string error_source;
  // The lines of the draw's .SAV file: the variables' values in list order.
  std::vector<std::string> saved_values;
};

// The draws of a record file; none when any line is not as the harness writes it.
std::optional<std::vector<HarnessDraw>> read_harness_records(std::string_view text);

}  // namespace KUPROCS
