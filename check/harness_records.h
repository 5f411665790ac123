#pragma once
// The records the check harness writes, one a draw: tagged lines whose text fields are bytes in
// hexadecimal and whose numbers are the bits of doubles, so every byte and every bit comes back.
// A run of the harness ends its records with a mark (every draw made, or start again from the
// next draw); records that stop without one stop where the harness was ended.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/drawn_instance.h"

namespace check {

struct HarnessDraw {
  // Without its variables and error item, which need the items to be named. A draw that called
  // Halt is failed without an error text or class.
  DrawnInstance instance;
  bool halted = false;
  // The source file of the failing instruction, as the line information names it.
  std::string error_source;
  // The lines of the question's include text of the calls it was making when it failed, the
  // nearest first: a failure inside a routine of the kit is found on the line that called it.
  std::vector<std::size_t> call_lines;
  // The lines of the draw's .SAV file: the variables' values in list order.
  std::vector<std::string> saved_values;
};

enum class RecordsEnd {
  cut,          // no mark: the harness was ended in the draw after the last record
  all_drawn,    // every draw was made
  start_again,  // the harness ended itself after the last record, to be started from the next draw
};

struct HarnessRecords {
  std::vector<HarnessDraw> draws;
  RecordsEnd end = RecordsEnd::cut;
};

// The draws of a record file whose first record is draw `first`; a record cut short at its end
// is the draw that was running and is left out. None when a complete record or a mark is not as
// the harness writes it.
std::optional<HarnessRecords> read_harness_records(std::string_view text, std::size_t first = 1);

}  // namespace check
