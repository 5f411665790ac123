#include "paper/paper_typesetting.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>

#include "paper/paper_module.h"

namespace paper {
namespace {

#ifdef QB_PAPER_MODULE

// The module beside the program, at its place relative to the program's directory (as installed,
// and as the build tree holds it); none when the program's own file is not known.
std::optional<std::string> module_file() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return (program.parent_path() / QB_PAPER_MODULE).lexically_normal().string();
}

// The entry point of the module, loaded once and kept for the rest of the run; empty with the
// reason in `problem` when it cannot be loaded.
TypesetEntry typesetter(std::string& problem) {
  static TypesetEntry entry = nullptr;
  static std::string why;
  static bool tried = false;
  if (!tried) {
    tried = true;
    const std::optional<std::string> file = module_file();
    std::error_code ec;
    if (!file) {
      why = "the PDF typesetter cannot be found: quill does not know where it runs from";
    } else if (!std::filesystem::is_regular_file(*file, ec)) {
      why = "the PDF typesetter is not installed: " + *file + " is missing";
    } else if (void* module = dlopen(file->c_str(), RTLD_NOW | RTLD_LOCAL); module == nullptr) {
      why = "the PDF typesetter cannot be loaded: " + std::string(dlerror());
    } else if (void* symbol = dlsym(module, kTypesetSymbol); symbol == nullptr) {
      why = "the PDF typesetter " + *file + " lacks " + kTypesetSymbol;
    } else {
      entry = reinterpret_cast<TypesetEntry>(symbol);
    }
  }
  problem = why;
  return entry;
}

#else

TypesetEntry typesetter(std::string& problem) {
  problem = "built without PDF support (Cairo and Pango were not found when quill was built)";
  return nullptr;
}

#endif

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Pango 1.50 loses fontconfig's patterns of the fonts it loads, whoever calls it, and the C
// library's newlocale loses its copy of LOCPATH, where that is set, when a paper's title is read
// in the locale's character set: the leak checker of a sanitizer build is told so (it reads this
// from the program), quietly, as the programs' standard error is their own, and is spared nothing
// else. Its function is argz_add_sep or __argz_add_sep, as the symbols at hand name it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:argz_add_sep\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

std::string typeset_paper(Paper paper, const PdfWriter& versions, const PdfWriter* key,
                          const std::function<bool()>& should_stop) {
  std::string problem;
  const TypesetEntry entry = typesetter(problem);
  if (entry != nullptr) entry(&paper, &versions, key, &should_stop, &problem);
  return problem;
}

bool can_typeset(std::string& problem) { return typesetter(problem) != nullptr; }

}  // namespace paper
