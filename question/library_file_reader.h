#pragma once
// Reading a question library file whole: the items of a file read to its end marker, or nothing.

#include <filesystem>
#include <optional>
#include <string>

#include "question/items.h"
#include "toolkit/system/failure.h"

namespace question {

// The Load command's way: the file opened for reading and writing, as Load always opened it.
std::optional<ItemList> load_question(const std::string& file);

// For commands that run without the editor: opened for reading only, so that a write-protected
// question can be read too. The items of the file; none when it cannot be read or is not a
// question library file read to its end marker. `failure` then says which, in words for the
// teacher ("cannot be read: Permission denied", "is not a question library file").
std::optional<ItemList> read_library_file(const std::filesystem::path& file, tk::Failure& failure);

}  // namespace question
