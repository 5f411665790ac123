#pragma once
// Text given on the command line, in the character set of the user's locale, made fit for a
// UTF-8 document.

#include <string>
#include <string_view>

namespace exporting {

// `bytes` read in the character set of the locale the environment names (LC_ALL, LC_CTYPE,
// LANG), as printable UTF-8: Latin-1 "Caf\xE9" in a Latin-1 locale is "Café". In a UTF-8 locale,
// and in the C locale, whose character set is ASCII alone, the bytes are taken as printable_utf8
// takes them (UTF-8 where they are, each other byte as its CP437 character); so is a byte that
// is no character of the locale's set.
std::string locale_text_in_utf8(std::string_view bytes);

}  // namespace exporting
