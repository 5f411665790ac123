#pragma once
// Whether a question's include file (.IN1) is what Write makes of its library file (.LIB) as it
// stands: the text of the library file's items, with the widths the include file gives its numbers,
// byte for byte. An include file written before the question last changed is not, and a test bound
// from it would ask another question than the banks and the paper drawn from the library file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "question/items.h"

namespace question {

// The widths `text` gives the integer and real variables of `items` that Write asks a width for,
// in list order, read back from its lines "STR(name:width,A_name);". None when a variable has no
// such line: then `text` is no include text of `items`.
std::optional<std::vector<std::string>> widths_in_include_text(const ItemList& items, std::string_view text);

// Whether `text` is the include text of `items` with the widths it holds.
bool is_include_text_of(const ItemList& items, std::string_view text);

// The file beside `file` with its name and the extension `extension` (with its dot): that name
// exactly, else one that differs from it in case alone. None when there is none.
std::optional<std::filesystem::path> file_beside(const std::filesystem::path& file, std::string_view extension);

struct IncludeFileMatch {
  enum class Verdict {
    matches,
    differs,
    // One of the two files could not be read (or the library file is no question library file).
    not_compared,
  };
  Verdict verdict = Verdict::not_compared;
  // The include file was last written before the library file.
  bool older = false;
};

// The include file `include` against the library file `library`.
IncludeFileMatch match_include_file(const std::filesystem::path& library, const std::filesystem::path& include);

}  // namespace question
