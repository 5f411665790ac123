/*
 * Builds a locale with localedef in a fresh temporary directory and hands out its directory and
 * name. A function-local static does the work at the first call and removes the directory when the
 * program exits normally, so the returned reference holds until then.
 */
#include "tests/support/latin1_locale.h"

#include <stdlib.h>

#include <stdexcept>

#include "tests/support/process.h"

namespace testing_support {
namespace {

class MadeLocale {
 public:
  MadeLocale() {
    // mkdtemp writes the chosen name over the six X's in this string.
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-locale-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a directory for a locale");
    locale_.directory = pattern;
    locale_.name = "fr_FR.ISO-8859-1";
    const ProcessResult made =
        run_process({"localedef", "-i", "fr_FR", "-f", "ISO-8859-1", (locale_.directory / locale_.name).string()});
    // The written file decides, not the exit status: localedef can exit non-zero for mere warnings
    // and still have made the locale.
    if (!std::filesystem::exists(locale_.directory / locale_.name / "LC_CTYPE"))
      throw std::runtime_error("localedef cannot make " + locale_.name + ": " + made.err);
  }
  ~MadeLocale() {
    std::error_code ec;
    std::filesystem::remove_all(locale_.directory, ec);
  }
  MadeLocale(const MadeLocale&) = delete;
  MadeLocale& operator=(const MadeLocale&) = delete;
  const GeneratedLocale& locale() const { return locale_; }

 private:
  GeneratedLocale locale_;
};

}  // namespace

const GeneratedLocale& latin1_locale() {
  static const MadeLocale made;
  return made.locale();
}

}  // namespace testing_support
