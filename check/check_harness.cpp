/*
 * Locates the harness's Pascal sources in the installed directories and builds the argument lists
 * for Free Pascal, without starting it. The lists for the program, its objects and the question's
 * unit all come from one helper and differ only in the source and in -Cn.
 */
#include "check/check_harness.h"

#include <algorithm>
#include <filesystem>

#include "toolkit/system/dos_services.h"
#include "toolkit/system/shared_files.h"

namespace check {
namespace {

bool is_file(const std::string& path) { return tk::name_use(path).kind == tk::NameUse::file; }


// Puts the configuration first, then the code options, the output options, the caller's extras and
// last the source. "-FE." is relative, so the output lands in the directory the compiler is run
// in.
std::vector<std::string> compiling(const std::string& fpc, const char* source, std::vector<std::string> more = {}) {
  std::vector<std::string> arguments = compiler_configuration(fpc);
  const std::vector<std::string> options = harness_code_options();
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.insert(arguments.end(), {"-l-", "-ve", "-FE."});
  arguments.insert(arguments.end(), more.begin(), more.end());
  arguments.emplace_back(source);
  return arguments;
}

}  // namespace

std::vector<std::string> harness_code_options() { return {"-Mtp", "-g", "-Cr", "-Co", "-Ct"}; }

std::optional<std::string> system_configuration(const std::string& fpc) {
  std::error_code ec;
  // Links are resolved first, since the configuration is sought relative to the real compiler: a
  // link /usr/bin/fpc to /opt/fpc/bin/fpc leads to /opt/fpc/etc/fpc.cfg, not /usr/etc/fpc.cfg.
  // When the path cannot be resolved, only /etc/fpc.cfg is tried.
  const std::filesystem::path compiler = std::filesystem::canonical(fpc, ec);
  std::vector<std::filesystem::path> places;
  if (!ec) places.push_back(compiler.parent_path().parent_path() / "etc" / "fpc.cfg");
  places.emplace_back("/etc/fpc.cfg");
  for (const std::filesystem::path& place : places)
    if (is_file(place.string())) return place.string();
  return std::nullopt;
}

std::vector<std::string> compiler_configuration(const std::string& fpc) {
  std::vector<std::string> arguments = {"-n"};
  if (const auto configuration = system_configuration(fpc)) arguments.push_back("@" + *configuration);
  return arguments;
}

std::vector<std::string> harness_compile_arguments(const std::string& fpc) {
  // The first entry of kHarnessSources must remain the main program: reordering that array would
  // hand the compiler a unit here.
  return compiling(fpc, kHarnessSources[0]);
}

std::vector<std::string> harness_object_arguments(const std::string& fpc) {
  return compiling(fpc, kHarnessSources[0], {"-Cn"});
}

std::vector<std::string> question_unit_arguments(const std::string& fpc) { return compiling(fpc, kQuestionUnitSource); }

std::vector<std::string> harness_source_paths(const HarnessFiles& files) {
  std::vector<std::string> paths;
  for (const char* name : kHarnessSources) paths.push_back(files.check_dir + "/" + name);
  paths.push_back(files.testkit_dir + "/" + kTestkitSource);
  return paths;
}

std::optional<HarnessFiles> find_harness_files(std::string& missing) {
  // Beside the program, never in the current directory, which is the teacher's: sources found
  // there would be compiled and run.
  const auto check = tk::installed_shared_files("check"), testkit = tk::installed_shared_files("testkit");
  // Here `missing` gets a phrase for a message, not a path, because no single file can be named
  // yet.
  if (!check || !testkit) {
    missing = "the program's own directory";
    return std::nullopt;
  }
  const HarnessFiles installed{check->lexically_normal().string(), testkit->lexically_normal().string()};
  // Stops at the first absent source, in the order harness_source_paths gives; when all are there,
  // `missing` is left untouched.
  for (const std::string& path : harness_source_paths(installed))
    if (!is_file(path)) {
      missing = path;
      return std::nullopt;
    }
  return installed;
}

}  // namespace check
