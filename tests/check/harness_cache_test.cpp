// The compiled harness kept in the user's cache between checks, with the real compiler behind a
// wrapper that notes what each check compiles: the first check builds everything and keeps it,
// the next compiles only the question's unit; an entry that is damaged, or was built from other
// sources or by another compiler, is built again; a cache directory that is not safe is never
// used; and every report is the one the check gives without the cache, also for checks at once.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check/check_harness.h"
#include "check/check_report.h"
#include "check/harness_build.h"
#include "check/harness_cache.h"
#include "check/question_drawing.h"
#include "tests/support/check_questions.h"
#include "tests/support/drawing_settings.h"
#include "tests/support/files.h"
#include "tests/support/library_fixture.h"
#include "tests/support/permissions.h"
#include "tests/support/process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "toolkit/system/child_process.h"

namespace fs = std::filesystem;

namespace {

using testing_support::read_bytes;
using testing_support::ScopedEnv;
using testing_support::write_bytes;
using Sources = std::vector<std::string>;
using check_questions::apples_formula;

// What a check compiles when it finds no entry: the entry, from the harness's sources alone, then
// the question's unit on it.
const Sources kBuildsTheEntry = {"QCHECK.PAS", "DRAWNQ.PAS"};

// Uses lstat, so a link is not followed and gives its own mode. The mask keeps the set-ID and
// sticky bits, so a comparison with 0700 also fails when one of those is set. A path that cannot
// be looked at gives 0.
mode_t mode_of(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Gives each test a cache, home, temporary directory and PATH of its own under here_. The PATH
// finds the wrapper bin/fpc first, which logs the sources and then runs the real compiler. A test
// calls report() to make a check and compiled() to learn what that check had to compile, which
// tells whether the cache was used.
class HarnessCache : public ::testing::Test {
 protected:
  // The real fpc is looked up before path_ replaces PATH; looked up later, the search could find
  // the wrapper itself or miss a compiler outside /usr/bin and /bin.
  HarnessCache()
      : fpc_(tk::find_on_path("fpc").value_or("fpc")),
        tmpdir_("TMPDIR", made(here_.path() / "tmp")),
        cache_home_("XDG_CACHE_HOME", (here_.path() / "cache").string()),
        home_("HOME", made(here_.path() / "home")),
        path_("PATH", made(here_.path() / "bin") + ":/usr/bin:/bin") {
    // Notes each source it is given to compile; tells the version another_compiler() holds, when
    // it is there (the compiler gets no environment of the test's).
    write_bytes("bin/fpc", "#!/bin/sh\nfor a; do case $a in *.PAS) echo \"$a\" >> '" + log().string() +
                               "';; esac; done\n"
                               "case \" $* \" in *\" -iWTPTO \"*) if [ -e '" + another_compiler().string() +
                               "' ]; then cat '" + another_compiler().string() + "'; exit 0; fi;; esac\n"
                               "exec '" +
                               fpc_ + "' \"$@\"\n");
    // The file is written as plain data, so it needs the execute permission before a check can run
    // it as the compiler.
    fs::permissions("bin/fpc", fs::perms::owner_all);
  }

  // Makes the directory and returns its path, so that the constructor's initializers can create a
  // directory and put it in the environment in one step. It is static because it runs while the
  // fixture is still being built.
  static std::string made(const fs::path& dir) {
    fs::create_directories(dir);
    return dir.string();
  }
  fs::path log() const { return here_.path() / "compiled.txt"; }
  fs::path another_compiler() const { return here_.path() / "another-compiler.txt"; }
  fs::path quill_cache() const { return here_.path() / "cache" / "quill"; }

  // The sources compiled since the last call, in order.
  Sources compiled() {
    // The log is removed after it is read, so each call tells only of the checks since the one
    // before. A check whose compiles do not matter still needs a call, or its sources turn up in
    // the next comparison.
    std::istringstream lines(read_bytes(log()));
    Sources sources;
    for (std::string line; std::getline(lines, line);) sources.push_back(line);
    fs::remove(log());
    return sources;
  }

  // The one entry in the cache directory.
  fs::path entry() const {
    // A count other than one fails the test but does not stop it; with no entry the path returned
    // is empty.
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(quill_cache())) entries.push_back(e.path());
    EXPECT_EQ(entries.size(), 1u);
    return entries.empty() ? fs::path() : entries.front();
  }

  // Makes one whole check in this process and returns its text. The settings differ only by the
  // arguments, so two calls with the same ones can be compared word for word.
  std::string report(const question::ItemList& items, std::size_t draws = 20,
                     std::chrono::milliseconds draw_time = check::kDefaultDrawTime) {
    check::DrawSettings settings = check_questions::drawing(draws, 7);
    settings.draw_time = draw_time;
    const auto outcome = check::draw_question(items, settings);
    // A question that does not compile is a proper result with a report of its own; any other
    // status means that the check itself could not be made.
    EXPECT_TRUE(outcome.status == check::DrawStatus::ran || outcome.status == check::DrawStatus::does_not_compile)
        << outcome.message;
    return check::check_report("Q1.LIB", items, outcome).text;
  }

  // The report without a cache: what every report with one must be.
  std::string uncached_report(const question::ItemList& items, std::size_t draws = 20,
                              std::chrono::milliseconds draw_time = check::kDefaultDrawTime) {
    // A relative XDG_CACHE_HOME is refused and HOME is not tried in its place, so this check
    // neither reads nor writes an entry. The variable has its former value again when the function
    // returns.
    const ScopedEnv relative("XDG_CACHE_HOME", "not/absolute");
    const std::string text = report(items, draws, draw_time);
    // Empties the log, so that the compiles of this reference check are not counted as those of
    // the check under test.
    compiled();
    return text;
  }

  // Declared first because the members after it build their paths from it. Members go in reverse
  // order, so the directory outlives the settings that point into it.
  testing_support::TempDir here_;
  std::string fpc_;
  ScopedEnv tmpdir_, cache_home_, home_, path_;
};

TEST_F(HarnessCache, TheFirstCheckBuildsItAndTheNextCompilesOnlyTheQuestionsUnit) {
  const auto items = check_questions::apples();
  const std::string expected = uncached_report(items);
  EXPECT_EQ(report(items), expected);
  EXPECT_EQ(compiled(), kBuildsTheEntry);
  EXPECT_EQ(mode_of(quill_cache()), 0700u);
  EXPECT_EQ(mode_of(entry()), 0600u);
  // Two rounds, to show that using the entry leaves it fit for the check after.
  for (int again = 0; again < 2; ++again) {
    EXPECT_EQ(report(items), expected);
    EXPECT_EQ(compiled(), Sources{"DRAWNQ.PAS"});
  }
  EXPECT_TRUE(testing_support::names_in(here_.path() / "tmp").empty()) << "the private directories are removed";
  EXPECT_TRUE(testing_support::names_in(here_.path() / "home").empty()) << "XDG_CACHE_HOME holds the cache";
}

TEST_F(HarnessCache, WithoutXdgCacheHomeItIsInTheHomeDirectorysCacheMadePrivate) {
  const ScopedEnv unset("XDG_CACHE_HOME", std::nullopt);
  const auto items = check_questions::apples();
  report(items);
  report(items);
  // The first two sources are the first check's, the last is the second's, which found the entry
  // under the home directory.
  EXPECT_EQ(compiled(), (Sources{"QCHECK.PAS", "DRAWNQ.PAS", "DRAWNQ.PAS"}));
  EXPECT_EQ(mode_of(here_.path() / "home" / ".cache"), 0700u);
  EXPECT_EQ(mode_of(here_.path() / "home" / ".cache" / "quill"), 0700u);
  EXPECT_EQ(testing_support::names_in(here_.path() / "home" / ".cache" / "quill").size(), 1u);
}

// One question whose report on the cache must equal the report without it, with the number of
// draws and the time for each.
struct ReportCase {
  const char* name;
  question::ItemList items;
  std::size_t draws;
  std::chrono::milliseconds draw_time;
  // What the check on the cache compiles: a question that does not compile for a reason found
  // outside its own text is built anew, to give the report a build of everything gives.
  Sources compiled;
};

TEST_F(HarnessCache, EveryReportIsTheOneTheCheckGivesWithoutIt) {
  using std::chrono::milliseconds;
  // Random(10)+2 gives 2 to 11, so a condition on 5 is met in about one draw of ten: some draws go
  // wrong while others are sound. The endless draws get 100 milliseconds each, to keep the wait
  // short.
  const ReportCase cases[] = {
      {"sound", check_questions::apples(), 50, check::kDefaultDrawTime, {"DRAWNQ.PAS"}},
      {"run-time errors in some draws",
       check_questions::divisor_sometimes_zero(),
       60,
       check::kDefaultDrawTime,
       {"DRAWNQ.PAS"}},
      {"a Halt in some draws",
       apples_formula("Random(10)+2; if I_APPLES = 5 then Halt"),
       30,
       check::kDefaultDrawTime,
       {"DRAWNQ.PAS"}},
      {"draws that never end",
       apples_formula("Random(10)+2; while I_APPLES = 5 do"),
       20,
       milliseconds(100),
       {"DRAWNQ.PAS"}},
      {"a typo in a formula", check_questions::formula_typo(), 5, check::kDefaultDrawTime, {"DRAWNQ.PAS"}},
      {"a formula that leaves its procedure open",
       apples_formula("Random(10)+2; begin"),
       5,
       check::kDefaultDrawTime,
       {"DRAWNQ.PAS", "QCHECK.PAS"}},
  };
  // Makes the entry first, so that every case below starts from a sound one and its list of
  // compiles shows only what the question itself costs.
  report(check_questions::apples());
  ASSERT_EQ(compiled(), kBuildsTheEntry);
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expected = uncached_report(c.items, c.draws, c.draw_time);
    EXPECT_EQ(report(c.items, c.draws, c.draw_time), expected);
    EXPECT_EQ(compiled(), c.compiled);
  }
}

TEST_F(HarnessCache, NothingAQuestionAsksToLinkIsKeptForTheOthers) {
  // An object of the question's own, which names itself, and a library of the system's.
  write_bytes("planted.s", ".globl qb_planted_object\nqb_planted_object:\n  ret\n");
  // The label in the source becomes a symbol in the object, so its name can be searched for in the
  // bytes of an entry.
  ASSERT_EQ(testing_support::run_process({"as", "-o", "planted.o", "planted.s"}).exit_status, 0);
  const std::string object = (here_.path() / "planted.o").string();
  // The three directives by which a formula can ask the linker for more: the short and the long
  // form for an object file, and the one for a library.
  const question::ItemList asking[] = {apples_formula("Random(10)+2 {$L " + object + "}"),
                                       apples_formula("Random(10)+2 {$LINK " + object + "}"),
                                       apples_formula("Random(10)+2 {$LINKLIB m}")};
  const auto apples = check_questions::apples();
  const std::string expected = uncached_report(apples);
  for (const question::ItemList& items : asking) {
    SCOPED_TRACE(items.at(1)->LINE_2);
    // Without an entry the check of the asking question has to build one itself, which is when
    // something of the question's could get into it.
    fs::remove_all(quill_cache());
    EXPECT_EQ(report(items), uncached_report(items));
    EXPECT_EQ(compiled(), kBuildsTheEntry) << "the entry is built from the harness alone";
    // The symbol's name is among the object's bytes, so finding it here would mean that the object
    // had been kept with the harness.
    EXPECT_EQ(read_bytes(entry()).find("qb_planted_object"), std::string::npos);
    // Another question is then checked on the entry that the asking one left, and must get its
    // usual report at the usual cost.
    EXPECT_EQ(report(apples), expected);
    EXPECT_EQ(compiled(), Sources{"DRAWNQ.PAS"});
  }
}

// A way to spoil the entry at the path given. It is a plain function pointer, so the lambdas
// cannot capture anything and work from that path alone.
struct Damage {
  const char* name;
  void (*apply)(const fs::path& entry);
};

TEST_F(HarnessCache, AnEntryThatIsDamagedOrUnreadableIsBuiltAgain) {
  const Damage damages[] = {
      {"cut short", [](const fs::path& e) { fs::resize_file(e, fs::file_size(e) / 2); }},
      {"one byte changed",
       [](const fs::path& e) {
         std::string bytes = read_bytes(e);
         // Flips a single bit in the middle. The length and the beginning of the file stay as they
         // were, so only a test of the contents can notice it.
         bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
         write_bytes(e, bytes);
       }},
      {"emptied", [](const fs::path& e) { write_bytes(e, ""); }},
      {"another file", [](const fs::path& e) { write_bytes(e, "quill check harness 1\nkey 3\nkey"); }},
      {"unreadable and not writable", [](const fs::path& e) { fs::permissions(e, fs::perms::none); }},
      {"a directory",
       [](const fs::path& e) {
         fs::remove(e);
         // A directory at the entry's name cannot be read as a file, yet the new entry must come
         // to stand at that same name.
         fs::create_directory(e);
       }},
      {"a link to nothing",
       [](const fs::path& e) {
         fs::remove(e);
         // The link's target does not exist, so opening the entry fails although something stands
         // at its name.
         fs::create_symlink("nowhere", e);
       }},
  };
  const auto items = check_questions::apples();
  const std::string expected = uncached_report(items);
  report(items);
  ASSERT_EQ(compiled(), kBuildsTheEntry);
  // The path stays the same for all cases: each damage is done to the entry that the case before
  // had built again.
  const fs::path built = entry();
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    d.apply(built);
    {
      // Root can read a file whatever its mode, so the unreadable case means something only while
      // permissions bind. The block ends this before the second check.
      const testing_support::PermissionsBind bound;
      EXPECT_EQ(report(items), expected);
    }
    EXPECT_EQ(compiled(), kBuildsTheEntry);
    EXPECT_EQ(report(items), expected);
    EXPECT_EQ(compiled(), Sources{"DRAWNQ.PAS"}) << "the entry built again is used";
  }
}

// The harness built around a question that does nothing, from a copy of the installed sources.
class HarnessSources : public HarnessCache {
 protected:
  // Works on copies, since the test appends to the sources and must leave the installed ones as
  // they are. All of them go into one directory, which is why both fields of files_ name it.
  HarnessSources() {
    std::string missing;
    const auto files = check::find_harness_files(missing);
    if (!files) throw std::runtime_error("the check's sources are missing");
    fs::create_directories("check");
    for (const std::string& source : check::harness_source_paths(*files))
      fs::copy_file(source, fs::path("check") / fs::path(source).filename());
    files_ = {(here_.path() / "check").string(), (here_.path() / "check").string()};
  }

  // Builds in a private directory that lasts only for the call, so the cache is the only thing
  // that one build can pass on to the next. It gives the wrapper's path as the compiler, so that
  // compiled() sees the sources, and it also asks for the finished program, as a build could
  // report success without one.
  bool build() {
    const tk::PrivateDir dir("quill-build-");
    const auto built = check::build_harness((here_.path() / "bin" / "fpc").string(), files_,
                                            "PROCEDURE Init_Question;\r\nBEGIN\r\nEND;\r\n", dir);
    return built.built() && fs::is_regular_file(dir.file(check::kHarnessProgram));
  }

  check::HarnessFiles files_;
};

TEST_F(HarnessSources, ASourceThatChangedOrAnotherCompilerBuildsItAgain) {
  ASSERT_TRUE(build());
  ASSERT_EQ(compiled(), kBuildsTheEntry);
  // The testkit's source is named apart from the harness's own list, but the entry depends on it
  // just the same.
  std::vector<std::string> changed(std::begin(check::kHarnessSources), std::end(check::kHarnessSources));
  changed.emplace_back(check::kTestkitSource);
  for (const std::string& name : changed) {
    SCOPED_TRACE(name);
    // A Pascal comment changes the file but not what it compiles to, so the new build comes from
    // the source's text having changed. The temporary stream is closed at the end of the
    // statement, before build() reads the file. The changes add up over the loop.
    std::ofstream(fs::path("check") / name, std::ios::app) << "{ changed }\r\n";
    ASSERT_TRUE(build());
    EXPECT_EQ(compiled(), kBuildsTheEntry);
    ASSERT_TRUE(build());
    EXPECT_EQ(compiled(), Sources{"DRAWNQ.PAS"});
  }
  // From now on the wrapper answers the version question with this text, while the real compiler
  // still does the compiling: only the answer differs.
  write_bytes(another_compiler(), "3.0.4 x86_64 linux\n");
  ASSERT_TRUE(build());
  EXPECT_EQ(compiled(), kBuildsTheEntry);
  // The real version is told again. The entry made for it earlier has been replaced by the other
  // compiler's, so going back means building once more.
  fs::remove(another_compiler());
  ASSERT_TRUE(build());
  EXPECT_EQ(compiled(), kBuildsTheEntry) << "the entry was built for the other compiler";
}

// One state of the environment or of cache/quill in which the cache must be left alone. The
// variables are set first, then prepare runs if there is one.
struct UnsafeCase {
  const char* name;
  // Set or taken out, in a directory of the case's own whose cache/ is XDG_CACHE_HOME otherwise.
  std::vector<std::pair<const char*, std::optional<std::string>>> environment;
  // Makes what stands at cache/quill.
  void (*prepare)(const fs::path& here);
  // Only root can give a directory to another user: for others the case cannot be made.
  bool needs_root = false;
};

TEST_F(HarnessCache, WhereTheCacheIsNotSafeEveryCheckBuildsEverythingAndKeepsNothing) {
  const UnsafeCase cases[] = {
      {"no HOME and no XDG_CACHE_HOME", {{"HOME", std::nullopt}, {"XDG_CACHE_HOME", std::nullopt}}, nullptr},
      {"a relative XDG_CACHE_HOME", {{"XDG_CACHE_HOME", "cache"}}, nullptr},
      {"a relative HOME", {{"HOME", "home"}, {"XDG_CACHE_HOME", std::nullopt}}, nullptr},
      {"a directory others may read",
       {},
       [](const fs::path& here) {
         fs::create_directories(here / "cache" / "quill");
         // The directory belongs to the user, and the mode 0755 alone is the reason to refuse it.
         fs::permissions(here / "cache" / "quill", fs::perms(0755));
       }},
      {"a directory of another user",
       {},
       [](const fs::path& here) {
         fs::create_directories(here / "cache" / "quill");
         fs::permissions(here / "cache" / "quill", fs::perms(0700));
         // A failed assertion here leaves only the lambda, so the case still runs on, with the
         // failure noted.
         ASSERT_EQ(::chown((here / "cache" / "quill").c_str(), ::geteuid() + 1000, ::getegid()), 0);
       },
       true},
      {"a link to a private directory",
       {},
       [](const fs::path& here) {
         fs::create_directories(here / "cache");
         fs::create_directory(here / "elsewhere");
         // The link's target is private and the user's own, so it would pass by itself: it is the
         // link that must be refused.
         fs::permissions(here / "elsewhere", fs::perms(0700));
         fs::create_directory_symlink(here / "elsewhere", here / "cache" / "quill");
       }},
      {"a file",
       {},
       [](const fs::path& here) {
         fs::create_directories(here / "cache");
         write_bytes(here / "cache" / "quill", "");
       }},
  };
  const auto items = check_questions::apples();
  const std::string expected = uncached_report(items);
  for (const UnsafeCase& c : cases) {
    if (c.needs_root && ::geteuid() != 0) continue;
    SCOPED_TRACE(c.name);
    const testing_support::TempDir inner;
    // For the relative HOME, which would lead here if it were followed; the test looks at the end
    // that nothing was put in it.
    fs::create_directories(inner.path() / "home");
    std::vector<std::unique_ptr<ScopedEnv>> environment;
    // The default comes first, so that a case which names XDG_CACHE_HOME itself overrides it.
    environment.push_back(std::make_unique<ScopedEnv>("XDG_CACHE_HOME", (inner.path() / "cache").string()));
    for (const auto& [name, value] : c.environment)
      environment.push_back(value ? std::make_unique<ScopedEnv>(name, *value)
                                  : std::make_unique<ScopedEnv>(name, std::nullopt));
    if (c.prepare) c.prepare(inner.path());
    const fs::path quill_dir = inner.path() / "cache" / "quill";
    // Lists what stands at cache/quill, following a link to its target, so that something written
    // through the link would show. A file or nothing at all gives an empty set.
    const auto listed = [&] {
      return fs::is_directory(quill_dir) ? testing_support::names_in(quill_dir) : std::set<std::string>{};
    };
    const auto before = listed();
    for (int check = 0; check < 2; ++check) EXPECT_EQ(report(items), expected);
    // One compile for each of the two checks: without a cache QCHECK.PAS alone is given to the
    // compiler, and DRAWNQ.PAS is never a step of its own. The second check shows that the first
    // kept nothing.
    EXPECT_EQ(compiled(), (Sources{"QCHECK.PAS", "QCHECK.PAS"}));
    EXPECT_EQ(listed(), before);
    EXPECT_TRUE(testing_support::names_in(inner.path() / "home").empty());
    EXPECT_TRUE(testing_support::names_in(inner.path()).count("cache") == 0 || c.prepare != nullptr)
        << "a relative directory is never made";
  }
}

// Follows one entry by hand through the cache's own calls: entry_of packs the files, store writes
// the entry, unpack brings the files back. Between packing and storing, the directory is exchanged
// for another.
TEST_F(HarnessCache, EverythingIsReachedThroughTheDirectoryOpenedWhateverComesToStandAtItsName) {
  std::optional<check::CacheDirectory> directory = check::CacheDirectory::open();
  ASSERT_TRUE(directory);
  std::string missing;
  const auto files = check::find_harness_files(missing);
  ASSERT_TRUE(files);
  const check::HarnessCache cache(std::move(*directory), *files, "key\n");
  fs::create_directory("built");
  write_bytes("built/a.o", "object");
  const std::optional<std::string> entry = cache.entry_of("built", {"a.o"});
  ASSERT_TRUE(entry);
  // Another directory is put in the opened one's place, as whoever may write its parent could.
  fs::rename(quill_cache(), here_.path() / "cache" / "opened");
  fs::create_directory(quill_cache());
  // The replacement is private and the user's own, so it would itself pass as a cache directory.
  // If it stays empty, that is because store does not look the name up again.
  fs::permissions(quill_cache(), fs::perms::owner_all);
  cache.store(*entry);
  EXPECT_TRUE(testing_support::names_in(quill_cache()).empty());
  EXPECT_EQ(testing_support::names_in(here_.path() / "cache" / "opened").size(), 1u);
  // Unpacking must also read from the directory that was opened, since the one now at its name
  // holds no entry.
  fs::create_directory("unpacked");
  EXPECT_TRUE(cache.unpack("unpacked"));
  EXPECT_EQ(read_bytes("unpacked/a.o"), "object");
}

// A home directory in some state of ownership or mode, and whether a check should make its cache
// inside it.
struct Home {
  const char* name;
  // Gives the home directory, or what is in it, its owner and mode.
  void (*prepare)(const fs::path& home);
  bool another_user;
  // Whether the cache is made, and used.
  bool kept;
};

// The user number only has to differ from the one running the test. It returns void, as ASSERT_EQ
// requires, and so it also fits as a prepare function.
void to_another_user(const fs::path& dir) { ASSERT_EQ(::chown(dir.c_str(), ::geteuid() + 1000, ::getegid()), 0); }

TEST_F(HarnessCache, ADirectoryIsMadeOnlyInsideOneOfTheUsersOwn) {
  const Home homes[] = {
      {"a home of another user's, as under sudo -E", to_another_user, true, false},
      {"a .cache of another user's",
       [](const fs::path& home) {
         fs::create_directory(home / ".cache");
         to_another_user(home / ".cache");
       },
       true, false},
      {"a set-group-ID home", [](const fs::path& home) { ASSERT_EQ(::chmod(home.c_str(), 02755), 0); }, false, true},
      {"a home without .cache", [](const fs::path&) {}, false, true},
  };
  const ScopedEnv unset("XDG_CACHE_HOME", std::nullopt);
  const auto items = check_questions::apples();
  const std::string expected = uncached_report(items);
  for (const Home& h : homes) {
    SCOPED_TRACE(h.name);
    // Only root can give a directory to another user.
    if (h.another_user && ::geteuid() != 0) continue;
    // Each case has a home of its own, so that a .cache made for one cannot serve the next.
    const fs::path home = here_.path() / "homes" / h.name;
    fs::create_directories(home);
    h.prepare(home);
    const ScopedEnv in_home("HOME", home.string());
    EXPECT_EQ(report(items), expected);
    EXPECT_EQ(report(items), expected);
    if (h.kept) {
      EXPECT_EQ(compiled(), (Sources{"QCHECK.PAS", "DRAWNQ.PAS", "DRAWNQ.PAS"}));
      // On Linux a directory made inside a set-group-ID one takes over that bit, and mode_of would
      // show it. An exact 0700 means that it was cleared.
      EXPECT_EQ(mode_of(home / ".cache" / "quill"), 0700u);
    } else {
      // The cases with another user's directory run only as root, who could write there
      // regardless: what stops the cache is who owns the directory, not a write that fails.
      EXPECT_EQ(compiled(), (Sources{"QCHECK.PAS", "QCHECK.PAS"}));
      EXPECT_FALSE(fs::exists(home / ".cache" / "quill"));
      // When the home itself is another user's, .cache must not appear. In the other case that
      // keeps nothing, prepare made .cache itself, so it is there.
      EXPECT_EQ(fs::exists(home / ".cache"), h.prepare != to_another_user);
    }
  }
}

TEST_F(HarnessCache, ATemporaryFileThatACheckEndedByForceLeftGoesOnceItIsAMinuteOld) {
  const auto items = check_questions::apples();
  report(items);
  const fs::path old = quill_cache() / ".qb-0123abcd.tmp", recent = quill_cache() / ".qb-4567efgh.tmp";
  write_bytes(old, "cut short");
  write_bytes(recent, "still being written");
  // Sets the first file's time two minutes back, past the limit of one minute; the second keeps
  // the time of its writing just now.
  fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  report(items);
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(recent)) << "another check may be writing it";
  // The second check compiled only the question's unit, so old temporary files are cleared away
  // even by a check that finds its entry and has none to build.
  EXPECT_EQ(compiled(), (Sources{"QCHECK.PAS", "DRAWNQ.PAS", "DRAWNQ.PAS"}));
}

TEST_F(HarnessCache, ACacheThatCannotBeWrittenIsSaidOnceAndEveryCheckGoesOn) {
  export_testing::write_library("Q1.LIB", check_questions::apples());
  export_testing::write_library("Q2.LIB", check_questions::no_answer());
  // Only the place to mount on. The mount is seen by the child process alone and goes with it, so
  // nothing has to be unmounted here.
  const fs::path small = here_.path() / "small";
  fs::create_directory(small);
  // A cache directory on a file system of its own, in a mount namespace of the check's own,
  // without room for an entry.
  const auto r = testing_support::run_process(
      {"unshare", "-rm", "sh", "-c",
       "mount -t tmpfs -o size=64k none \"$1\" || exit 99; exec \"$2\" --check Q1.LIB Q2.LIB --draws 5", "sh",
       small.string(), QUILL_PROGRAM},
      {"XDG_CACHE_HOME=" + small.string()});
  // The shell ends with 99 when the mount is refused, and unshare writes its own message when it
  // may not make the namespaces. Either says something of the machine and nothing of the cache.
  if (r.exit_status == 99 || r.err.starts_with("unshare:"))
    GTEST_SKIP() << "no file system of the test's own can be mounted here: " << r.err;
  EXPECT_EQ(r.exit_status, 0) << r.out;
  // Two questions are checked and the message comes once; it goes to the error output, so the
  // report itself stays as it would be.
  EXPECT_EQ(r.err, "quill: the check's cache " + (small / "quill").string() +
                       " cannot be written (No space left on device): each check compiles it all\n");
  EXPECT_TRUE(r.out.ends_with("2 questions: 0 with problems, 1 with warnings only\n")) << r.out;
}

TEST_F(HarnessCache, ChecksAtOnceShareItAndEachGivesTheReportOfOneAlone) {
  constexpr int kAtOnce = 4;
  export_testing::write_library("Q1.LIB", check_questions::apples());
  const std::vector<std::string> quill = {QUILL_PROGRAM, "--check", "Q1.LIB", "--draws", "200", "--seed", "3"};
  // Gives the report to compare with and also leaves the first entry, which the round "none" then
  // removes.
  const testing_support::ProcessResult alone = testing_support::run_process(quill);
  ASSERT_EQ(alone.exit_status, 0) << alone.err;
  // From no entry, from a sound one, and from a damaged one: checks that each build one and
  // replace the others', and checks that read one while another is replaced.
  for (const char* start : {"none", "sound", "damaged"}) {
    SCOPED_TRACE(start);
    if (std::string(start) == "none") fs::remove(entry());
    // A hundred bytes are left, so each of the checks may find the damaged entry and set about
    // replacing it. The round "sound" needs no step: it uses what the round before left.
    if (std::string(start) == "damaged") fs::resize_file(entry(), 100);
    std::vector<std::unique_ptr<testing_support::Process>> checks;
    // All are started before the first is waited for, so that they overlap.
    for (int n = 0; n < kAtOnce; ++n) checks.push_back(std::make_unique<testing_support::Process>(quill));
    for (int n = 0; n < kAtOnce; ++n) {
      const testing_support::ProcessResult r = checks[static_cast<std::size_t>(n)]->wait();
      EXPECT_EQ(r.exit_status, 0) << n << ": " << r.err;
      EXPECT_EQ(r.out, alone.out) << n;
    }
  }
  // How many of the checks at once had to build depends on their timing, so their compiles are
  // dropped, not compared.
  compiled();
  const testing_support::ProcessResult after = testing_support::run_process(quill);
  ASSERT_EQ(after.exit_status, 0) << after.err;
  EXPECT_EQ(compiled(), Sources{"DRAWNQ.PAS"}) << "the entry the checks left is sound";
  EXPECT_EQ(after.out, alone.out);
  EXPECT_EQ(testing_support::names_in(quill_cache()).size(), 1u) << "no temporary file is left";
}

}  // namespace
