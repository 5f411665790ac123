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
// tells nothing that can be taken for them. Asked with the configuration it compiles with.
std::optional<std::string> compiler_identity(const std::string& fpc, const tk::PrivateDir& dir, tk::ChildResult& ran) {
  std::vector<std::string> arguments = compiler_configuration(fpc);
  arguments.emplace_back("-iWTPTO");
  ran = run_build_step(dir, fpc, arguments);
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
  std::optional<CacheDirectory> directory = CacheDirectory::open();
  if (!directory) return std::nullopt;
  const std::optional<std::string> compiler = compiler_identity(fpc, dir, ran);
  if (!compiler) return std::nullopt;
  const std::optional<std::string> key = harness_key(*compiler, system_configuration(fpc), files);
  if (!key) return std::nullopt;
  return HarnessCache(std::move(*directory), files, *key);
}

// On what the cache brought back: the question's unit compiled, the program linked. None when
// that does not build it for a reason that is not the question's (what was kept may not fit the
// compiler or its units any more): everything is then built anew.
std::optional<HarnessBuild> build_on_cache(const std::string& fpc, const HarnessFiles& files, const std::string& text,
                                           const tk::PrivateDir& dir) {
  if (stage({{files.check_dir + "/" + kQuestionUnitSource, kQuestionUnitSource}}, text, dir)) return std::nullopt;
  tk::ChildResult compiled = run_build_step(dir, fpc, question_unit_arguments(fpc));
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

// Everything compiled around `text` (-Cn), the objects that do not depend on the question joined
// where the link script is of the form Free Pascal writes, and linked. The link script, when it
// was understood and the objects were joined.
std::optional<LinkScript> compile_and_link(const std::string& fpc, const HarnessFiles& files, const std::string& text,
                                           const tk::PrivateDir& dir, HarnessBuild& build) {
  if (const std::error_code ec = stage(sources(files), text, dir)) {
    build.failure = HarnessBuild::Failure::staging;
    build.staging_error = "cannot write the check program in " + dir.path() + ": " + ec.message();
    return std::nullopt;
  }
  tk::ChildResult compiled = run_build_step(dir, fpc, harness_object_arguments(fpc));
  if (!compiled.succeeded()) {
    build = failed(HarnessBuild::Failure::compiler, std::move(compiled));
    return std::nullopt;
  }
  // A link script of another form is run as it stands: the program is linked as Free Pascal
  // links it.
  std::optional<LinkScript> script = read_link_script(dir);
  if (script) {
    tk::ChildResult join = join_question_free_objects(dir, *script);
    if (join.interrupted != 0) {
      build = failed(HarnessBuild::Failure::linker, std::move(join));
      return std::nullopt;
    }
    if (!join.succeeded()) script.reset();
  }
  tk::ChildResult linked = link_harness(dir);
  if (!linked.succeeded()) {
    build = failed(HarnessBuild::Failure::linker, std::move(linked));
    return std::nullopt;
  }
  return script;
}

// What the cache keeps, built from the harness's sources alone around a question that does
// nothing, so that nothing of any question's (a {$L} of its own, or a unit's object it named) can
// be in it; kept, and the entry returned. None when it cannot be built, or the build was
// interrupted (`interrupted`).
std::optional<std::string> build_entry(const std::string& fpc, const HarnessFiles& files, const tk::PrivateDir& dir,
                                       const HarnessCache& cache, HarnessBuild& interrupted) {
  static constexpr const char* kNothing = "PROCEDURE Init_Question;\r\nBEGIN\r\nEND;\r\n";
  HarnessBuild build;
  const std::optional<LinkScript> script = compile_and_link(fpc, files, kNothing, dir, build);
  if (build.ran.interrupted != 0) interrupted = std::move(build);
  if (!script) return std::nullopt;
  std::optional<std::string> entry = cache.entry_of(dir.path(), kept_files(files, *script));
  if (entry) cache.store(*entry);
  return entry;
}

// Everything compiled around the question and linked; nothing of it is kept.
HarnessBuild build_everything(const std::string& fpc, const HarnessFiles& files, const std::string& text,
                              const tk::PrivateDir& dir) {
  HarnessBuild build;
  compile_and_link(fpc, files, text, dir, build);
  return build;
}

}  // namespace

HarnessBuild build_harness(const std::string& fpc, const HarnessFiles& files, const std::string& text,
                           const tk::PrivateDir& dir) {
  tk::ChildResult asked;
  const std::optional<HarnessCache> cache = cache_for(fpc, files, dir, asked);
  if (asked.interrupted != 0) return failed(HarnessBuild::Failure::compiler, std::move(asked));
  if (cache) {
    bool unpacked = cache->unpack(dir.path());
    if (!unpacked) {
      // No sound entry: one is built and kept, and this check too is built on it.
      HarnessBuild interrupted;
      const std::optional<std::string> entry = build_entry(fpc, files, dir, *cache, interrupted);
      if (interrupted.ran.interrupted != 0) return interrupted;
      empty(dir);
      unpacked = entry && cache->unpack(*entry, dir.path());
    }
    if (unpacked)
      if (std::optional<HarnessBuild> build = build_on_cache(fpc, files, text, dir)) return std::move(*build);
    // Nothing of an entry not used stays, not even what was written of one that could not be.
    empty(dir);
  }
  return build_everything(fpc, files, text, dir);
}

}  // namespace check
