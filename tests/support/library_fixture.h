#pragma once
// A question written as a library file, as Save writes it, for the check and the export to read.

#include <filesystem>

#include "question/items.h"
#include "toolkit/system/idstream.h"

namespace export_testing {

inline void write_library(const std::filesystem::path& file, const question::ItemList& items) {
  tk::BUFIDSTREAM stream(file.string(), tk::SCREATE, question::kLibraryBufferSize);
  question::register_item_type(stream);
  items.STORE(stream);
}

}  // namespace export_testing
