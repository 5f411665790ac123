#pragma once
// Writing a question library file: the items go to a temporary file beside the target, which
// takes the target's place only once it is complete and on the disk.

#include <cstdint>
#include <string>
#include <system_error>

#include "items.h"

namespace KUPROCS {

struct STORE_RESULT {
  std::uint16_t STATUS = 0;  // the stream's status after the last write; 0 when all went through
  std::error_code error;     // the system's error when the file could not be made or put in place
  bool stored() const { return STATUS == 0 && !error; }
  // Why the file was not stored, for a message.
  std::string reason() const;
};

STORE_RESULT store_question(const ITEMLIST& items, const std::string& file);

}  // namespace KUPROCS
