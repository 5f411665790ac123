#pragma once
// The files a test build needs, and where binder finds them.

#include <array>
#include <string>

namespace KUTEST {

inline const std::array<std::string, 8> REQUIRED_FILES = {"TPC.EXE",      "TPC.CFG",     "BOX.TPU",   "ITEMWARE.TPU",
                                                          "TOOLSET.TPU",  "MARKRESP.TPU", "CALCX.TPU", "TURBO.TPL"};

// Looks for a file in the current directory, in the directory part of its name, in binder's own
// directory, then along PATH. Found here or in its own directory part, PATH_FOUND keeps the name as
// sought; found elsewhere, it gets the full path of the match.
bool LOCATE_FILE(const std::string& FILE_SOUGHT, std::string& PATH_FOUND);

}  // namespace KUTEST
