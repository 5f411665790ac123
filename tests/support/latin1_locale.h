#pragma once
// A Latin-1 locale, fr_FR.ISO-8859-1, which few systems have installed: made once for the test
// run with localedef, in a directory of its own that LOCPATH names.

#include <filesystem>
#include <string>

namespace testing_support {

struct GeneratedLocale {
  std::filesystem::path directory;  // for LOCPATH
  std::string name;                 // for LC_ALL and setlocale
};

// Throws std::runtime_error when localedef cannot make it (its sources, the locales package, missing).
const GeneratedLocale& latin1_locale();

}  // namespace testing_support
