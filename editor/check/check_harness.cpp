#include "editor/check/check_harness.h"

#include <filesystem>

#include "toolkit/system/dos_services.h"

namespace KUPROCS {
namespace {

bool is_file(const std::string& path) { return tk::name_use(path).kind == tk::NameUse::file; }

bool holds_sources(const HarnessFiles& files) {
  for (const char* name : kHarnessSources)
    if (!is_file(files.check_dir + "/" + name)) return false;
  return is_file(files.testkit_dir + "/" + kTestkitSource);
}

}  // namespace

std::vector<std::string> harness_compile_arguments() {
  return {"-Mtp", "-g", "-Cr", "-Co", "-l-", "-ve", "-FE.", kHarnessSources[0]};
}

std::optional<HarnessFiles> find_harness_files() {
  // The program's own file, never the current directory, which is the teacher's: sources found
  // there would be compiled and run.
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::string share = program.parent_path().string() + "/../share/quill";
    const HarnessFiles installed{share + "/check", share + "/testkit"};
    if (holds_sources(installed)) return installed;
  }
  const HarnessFiles source_tree{QB_HARNESS_DIR, QB_TESTKIT_DIR};
  if (holds_sources(source_tree)) return source_tree;
  return std::nullopt;
}

}  // namespace KUPROCS
