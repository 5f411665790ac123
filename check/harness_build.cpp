#include "check/harness_build.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <vector>

#include "check/compiler_messages.h"
#include "check/harness_cache.h"
#include "check/harness_link.h"

namespace fs = std::filesystem;

namespace check {
namespace {

// The longest answer to the question of the compiler's version and target that is taken as one.
constexpr std::size_t kLongestIdentity = 200;

std::string lower_case(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

struct Source {
  std::string from;
  std::string name;
};

bool is_other_unit(const std::string& name) { return name != kHarnessSources[0] && name != kQuestionUnitSource; }

// The harness's sources as the directory holds them for a build of everything. The units that do
// not depend on the question go under the lower-case names Free Pascal looks for a unit by, so
// that their compiled units bear those names and are found by them when the cache brings them back.
std::vector<Source> sources(const HarnessFiles& files) {
  std::vector<Source> all;
  for (const std::string& path : harness_source_paths(files)) {
    const std::string name = fs::path(path).filename().string();
    all.push_back({path, is_other_unit(name) ? lower_case(name) : name});
  }
  return all;
}

// What of a build of everything the cache keeps: what does not depend on the question, and what
// compiling the question's unit and linking take besides.
std::vector<std::string> kept_files(const HarnessFiles& files, const LinkScript& script) {
  std::vector<std::string> names = {kHarnessObject, kLinkScript, script.input};
  for (const Source& source : sources(files))
    if (is_other_unit(source.name)) names.push_back(fs::path(source.name).stem().string() + ".ppu");
  return names;
}

std::error_code stage(const std::vector<Source>& files, const std::string& text, const tk::PrivateDir& dir) {
  std::error_code ec;
  for (const Source& file : files)
    if (!ec) fs::copy_file(file.from, dir.file(file.name), ec);
  if (!ec) ec = write_build_file(dir, kQuestionInclude, text);
  return ec;
}

HarnessBuild failed(HarnessBuild::Failure failure, tk::ChildResult ran) {
  HarnessBuild build;
  build.failure = failure;
  build.ran = std::move(ran);
  return build;
}

// The compiler's version and target, as it tells them ("3.2.2+dfsg-20 x86_64 linux"); none when it
// tells nothing that can be taken for them. Asked in the private directory, where no fpc.cfg of
// the teacher's is read.
std::optional<std::string> compiler_identity(const std::string& fpc, const tk::PrivateDir& dir, tk::ChildResult& ran) {
  ran = run_build_step(dir, fpc, {"-iWTPTO"});
  if (!ran.succeeded()) return std::nullopt;
  std::string identity = ran.output;
  while (!identity.empty() && (identity.back() == '\n' || identity.back() == ' ')) identity.pop_back();
  if (identity.empty() || identity.size() > kLongestIdentity) return std::nullopt;
  for (const char c : identity)
    if (!std::isprint(static_cast<unsigned char>(c))) return std::nullopt;
  return identity;
}

// The cache's entry for this installation and compiler; none when the check runs uncached.
std::optional<HarnessCache> cache_for(const std::string& fpc, const HarnessFiles& files, const tk::PrivateDir& dir,
                                      tk::ChildResult& ran) {
  const std::optional<fs::path> directory = harness_cache_directory();
  if (!directory) return std::nullopt;
  const std::optional<std::string> compiler = compiler_identity(fpc, dir, ran);
  if (!compiler) return std::nullopt;
  const std::optional<std::string> key = harness_key(*compiler, files);
  if (!key) return std::nullopt;
  return HarnessCache(*directory, files, *key);
}

// On what the cache brought back: the question's unit compiled, the program linked. None when
// that does not build it for a reason that is not the question's (what was kept may not fit the
// compiler or its units any more): everything is then built anew.
std::optional<HarnessBuild> build_on_cache(const std::string& fpc, const HarnessFiles& files, const std::string& text,
                                           const tk::PrivateDir& dir) {
  if (stage({{files.check_dir + "/" + kQuestionUnitSource, kQuestionUnitSource}}, text, dir)) return std::nullopt;
  tk::ChildResult compiled = run_build_step(dir, fpc, question_unit_arguments());
  if (!compiled.succeeded()) {
    const std::optional<CompilerError> error = first_compiler_error(compiled.output);
    const bool the_questions = error && fs::path(error->file).filename() == kQuestionInclude;
    const bool ran = !compiled.start_error && !compiled.timed_out && compiled.interrupted == 0;
    if (the_questions || !ran) return failed(HarnessBuild::Failure::compiler, std::move(compiled));
    return std::nullopt;
  }
  tk::ChildResult linked = link_harness(dir);
  if (linked.interrupted != 0) return failed(HarnessBuild::Failure::linker, std::move(linked));
  if (!linked.succeeded()) return std::nullopt;
  return HarnessBuild{};
}

void empty(const tk::PrivateDir& dir) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path(), ec)) {
    std::error_code ignored;
    fs::remove_all(entry.path(), ignored);
  }
}

// Everything compiled and linked; what does not depend on the question goes to the cache.
HarnessBuild build_everything(const std::string& fpc, const HarnessFiles& files, const std::string& text,
                              const tk::PrivateDir& dir, const std::optional<HarnessCache>& cache) {
  if (const std::error_code ec = stage(sources(files), text, dir)) {
    HarnessBuild build;
    build.failure = HarnessBuild::Failure::staging;
    build.staging_error = "cannot write the check program in " + dir.path() + ": " + ec.message();
    return build;
  }
  tk::ChildResult compiled = run_build_step(dir, fpc, harness_object_arguments());
  if (!compiled.succeeded()) return failed(HarnessBuild::Failure::compiler, std::move(compiled));
  // A link script of another form is run as it stands: the program is linked as Free Pascal
  // links it, and nothing is kept.
  const std::optional<LinkScript> script = read_link_script(dir);
  bool joined = false;
  if (script) {
    tk::ChildResult join = join_question_free_objects(dir, *script);
    if (join.interrupted != 0) return failed(HarnessBuild::Failure::linker, std::move(join));
    joined = join.succeeded();
  }
  tk::ChildResult linked = link_harness(dir);
  if (!linked.succeeded()) return failed(HarnessBuild::Failure::linker, std::move(linked));
  if (cache && joined) cache->store(dir.path(), kept_files(files, *script));
  return {};
}

}  // namespace

HarnessBuild build_harness(const std::string& fpc, const HarnessFiles& files, const std::string& text,
                           const tk::PrivateDir& dir) {
  tk::ChildResult asked;
  const std::optional<HarnessCache> cache = cache_for(fpc, files, dir, asked);
  if (asked.interrupted != 0) return failed(HarnessBuild::Failure::compiler, std::move(asked));
  if (cache) {
    if (cache->unpack(dir.path()))
      if (std::optional<HarnessBuild> build = build_on_cache(fpc, files, text, dir)) return std::move(*build);
    // Nothing of an entry not used stays, not even what was written of one that could not be.
    empty(dir);
  }
  return build_everything(fpc, files, text, dir, cache);
}

}  // namespace check
