#include "check/harness_link.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string_view>

#include "check/check_harness.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/new_file.h"
#include "toolkit/system/regular_file.h"

namespace fs = std::filesystem;

namespace check {
namespace {

// The compiler and the linker take well under a second.
constexpr std::chrono::milliseconds kBuildStepLimit{120'000};
// Far more than Free Pascal writes for the harness.
constexpr std::size_t kLargestScript = 1 << 20;

// The sections of each kind, one for every routine and variable of the run-time library, merged
// into one: the program's link then places a few dozen sections instead of thousands. The
// others (the line information, Free Pascal's own) pass through as they are.
constexpr std::string_view kJoinScript =
    "SECTIONS\n"
    "{\n"
    "  .text : { *(.text .text.*) }\n"
    "  .rodata : { *(.rodata .rodata.*) }\n"
    "  .data : { *(.data .data.*) }\n"
    "  .bss : { *(.bss .bss.*) }\n"
    "}\n";
constexpr const char* kJoinScriptName = "join.lds";
// The private directory is the user's alone.
constexpr mode_t kBuildFileMode = 0600;

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return lines;
}

std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const std::size_t end = line.find_first_of(" \t");
    words.push_back(line.substr(0, end));
    line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
  }
  return words;
}

// A file of the directory as the scripts name it ("./QCHECK.o"); empty for one elsewhere.
std::string in_directory(std::string_view name) {
  if (name.starts_with("./")) name.remove_prefix(2);
  if (name.empty() || name.find('/') != std::string_view::npos) return {};
  return std::string(name);
}

}  // namespace

std::error_code write_build_file(const tk::PrivateDir& dir, const std::string& name, std::string_view bytes) {
  const std::string path = dir.file(name);
  // The file Free Pascal wrote of the linker's input is rewritten: the new one takes its name.
  if (const std::error_code ec = tk::erase_file(path); ec && ec != std::errc::no_such_file_or_directory) return ec;
  return tk::write_new_file(path, bytes, kBuildFileMode);
}

tk::ChildResult run_build_step(const tk::PrivateDir& dir, const std::string& program,
                               const std::vector<std::string>& arguments) {
  tk::ChildOptions options;
  options.directory = dir.path();
  options.time_limit = kBuildStepLimit;
  return tk::run_child(program, arguments, options);
}

std::optional<LinkScript> read_link_script(const tk::PrivateDir& dir) {
  const std::optional<std::string> script = tk::read_regular_file(dir.file(kLinkScript), kLargestScript);
  if (!script) return std::nullopt;
  // The line that runs the linker: its path, then options, "-T" and the file of its input.
  for (const std::string_view line : lines_of(*script)) {
    const std::vector<std::string_view> words = words_of(line);
    for (std::size_t i = 1; i + 1 < words.size(); ++i)
      if (words[i] == "-T" && words[0].starts_with("/")) {
        LinkScript found{std::string(words[0]), in_directory(words[i + 1])};
        if (!found.input.empty()) return found;
      }
  }
  return std::nullopt;
}

tk::ChildResult join_question_free_objects(const tk::PrivateDir& dir, const LinkScript& script) {
  tk::ChildResult not_understood;
  not_understood.exit_status = 1;
  const std::optional<std::string> input = tk::read_regular_file(dir.file(script.input), kLargestScript);
  if (!input) return not_understood;
  // Free Pascal names the objects one a line between "INPUT(" and ")".
  const std::string question_object = fs::path(kQuestionUnitSource).stem().string() + ".o";
  std::vector<std::string> joined;
  std::string rewritten;
  bool in_list = false, listed = false, question_listed = false;
  for (const std::string_view line : lines_of(*input)) {
    const std::vector<std::string_view> words = words_of(line);
    // A second list, or a group, names libraries the question's text asked for ({$LINKLIB}),
    // which the rewritten input would lose.
    if (!in_list && !words.empty() && (words[0].starts_with("GROUP(") || (words[0] == "INPUT(" && listed)))
      return not_understood;
    if (!in_list && words.size() == 1 && words[0] == "INPUT(") {
      in_list = listed = true;
      rewritten += "INPUT(\n./" + std::string(kHarnessObject) + "\n";
      continue;
    }
    if (in_list && words.size() == 1 && words[0] == ")") in_list = false;
    if (in_list && words.size() == 1 && words[0].ends_with(".o")) {
      if (in_directory(words[0]) == question_object) {
        question_listed = true;
      } else {
        joined.emplace_back(words[0]);
        continue;
      }
    }
    rewritten += std::string(line) + "\n";
  }
  if (!listed || in_list || !question_listed || joined.empty()) return not_understood;
  if (write_build_file(dir, kJoinScriptName, kJoinScript)) return not_understood;
  std::vector<std::string> arguments = {"-r", "-T", kJoinScriptName, "-o", kHarnessObject};
  arguments.insert(arguments.end(), joined.begin(), joined.end());
  tk::ChildResult ran = run_build_step(dir, script.linker, arguments);
  if (ran.succeeded() && write_build_file(dir, script.input, rewritten)) return not_understood;
  return ran;
}

tk::ChildResult link_harness(const tk::PrivateDir& dir) { return run_build_step(dir, "/bin/sh", {kLinkScript}); }

}  // namespace check
