#pragma once
// File names as the system keeps them and as the programs show them. On disk a name is bytes,
// UTF-8 by convention; inside the programs, where every string is CP437, a name is typed and
// shown in its CP437 form. Every path the programs keep holds the bytes on disk: a typed name is
// converted when it is joined to one, and a path is converted back only to be shown.

#include <string>
#include <string_view>

namespace tk {

// The CP437 character shown for a character of a name that has no CP437 form, and for a byte
// that is no part of a UTF-8 character: ■, neither a wildcard nor a separator.
inline constexpr char kNameStandIn = '\xFE';

// The bytes on disk of a name typed in CP437.
std::string disk_name(std::string_view typed);
// The CP437 form of a name on disk: one character for each of its characters.
std::string shown_name(std::string_view disk);
// A name on disk whose CP437 form was edited into `edited`. The characters before and after the
// part that changed keep their bytes on disk, so that a name with characters that have no CP437
// form is still the same name when it is accepted as shown, or only partly changed.
std::string edited_disk_name(std::string_view disk, std::string_view edited);
// What names are compared by when case does not count: the CP437 form in capitals.
std::string name_key(std::string_view disk);

}  // namespace tk
