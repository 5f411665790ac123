#pragma once
// File names as the dialogs take them apart: the directory, the name and the extension of a
// path, and the default extension of a name typed without one.

#include <string>
#include <string_view>

namespace tk {

// `name` with "." and `ext` appended when its last name has no extension. A last name with a
// dot in it (a mask such as "*.*" included), a name that ends in the separator and an empty
// `ext` leave it unchanged.
std::string DEFAULTEXTENSION(std::string_view name, std::string_view ext);

struct FileNameParts {
  std::string directory;  // with its closing separator; empty for a name without a directory
  std::string name;       // without the extension
  std::string extension;  // with its dot; empty when the name has none
};

// Whether a last name is only an extension, as DOS knew them: a dot and one to three characters,
// with no other dot (".LIB", the file of a question saved without a name). ".profile" is a name.
bool only_extension(std::string_view last_name);

// A dot that begins the last name starts no extension, unless the last name is only an
// extension: ".profile" is a name, ".LIB" an extension.
FileNameParts split_file_name(std::string_view path);

}  // namespace tk
