#pragma once
// A question library file read whole by a command that runs without the editor: opened for
// reading only, so a write-protected question can be read too.

#include <filesystem>
#include <optional>
#include <string>

#include "items.h"

namespace KUPROCS {

// The items of the file; none when it cannot be read or is not a question library file read to
// its end marker. `problem` then says which, in words for the teacher.
std::optional<ITEMLIST> read_library_file(const std::filesystem::path& file, std::string& problem);

}  // namespace KUPROCS
