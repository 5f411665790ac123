#pragma once
// Writing a question library file: the items go to a temporary file beside the target, which
// takes the target's place only once it is complete and on the disk.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <system_error>

#include "question/items.h"

namespace question {

struct StoreResult {
  std::uint16_t STATUS = 0;  // the stream's status after the last write; 0 when all went through
  std::error_code error;     // the system's error when the file could not be made or put in place
  bool stored() const { return STATUS == 0 && !error; }
  // Why the file was not stored, for a message.
  std::string reason() const;
};

// `new_file_mode` is the mode of a file made anew (less the umask); a replaced file keeps its own.
StoreResult store_question(const ItemList& items, const std::string& file, mode_t new_file_mode = 0666);

}  // namespace question
