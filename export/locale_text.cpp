#include "export/locale_text.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <cwchar>

#include "toolkit/system/cp437.h"
#include "toolkit/system/printable_utf8.h"

namespace exporting {
namespace {

// The locale the environment names, for character types alone, held while it is asked; it is
// never made the program's own, so that nothing else the program does reads text otherwise.
class EnvironmentLocale {
 public:
  EnvironmentLocale() : locale_(::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr))) {}
  ~EnvironmentLocale() {
    if (locale_ != static_cast<locale_t>(nullptr)) ::freelocale(locale_);
  }
  EnvironmentLocale(const EnvironmentLocale&) = delete;
  EnvironmentLocale& operator=(const EnvironmentLocale&) = delete;

  // Whether its character set is one of a byte a character other than ASCII (ISO-8859-1 ...).
  bool has_own_character_set() const {
    if (locale_ == static_cast<locale_t>(nullptr)) return false;
    const char* set = ::nl_langinfo_l(CODESET, locale_);
    return std::strcmp(set, "UTF-8") != 0 && std::strcmp(set, "ANSI_X3.4-1968") != 0;
  }
  locale_t get() const { return locale_; }

 private:
  locale_t locale_;
};

}  // namespace

std::string locale_text_in_utf8(std::string_view bytes) {
  const EnvironmentLocale environment;
  if (!environment.has_own_character_set()) return tk::printable_utf8(bytes);
  // The C library's wide characters are Unicode's (__STDC_ISO_10646__).
  const locale_t previous = ::uselocale(environment.get());
  std::string text;
  std::mbstate_t state{};
  while (!bytes.empty()) {
    wchar_t c = 0;
    const std::size_t length = std::mbrtowc(&c, bytes.data(), bytes.size(), &state);
    if (length == 0 || length > bytes.size()) {
      // A byte of no character of the set, or a character cut off: read as printable_utf8 reads it.
      text += tk::printable_utf8(bytes.substr(0, 1));
      bytes.remove_prefix(1);
      state = std::mbstate_t{};
      continue;
    }
    text += tk::utf8_encode(static_cast<char32_t>(c));
    bytes.remove_prefix(length);
  }
  ::uselocale(previous);
  // Control characters as printable_utf8 shows them.
  return tk::printable_utf8(text);
}

}  // namespace exporting
