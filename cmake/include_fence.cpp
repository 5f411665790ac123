// The include fence: the compiler launcher of every C++ compile of the tree. It runs the compile,
// then reads the dependency file the compiler wrote (-MD: every file the compile read, with its
// path as spelled) and refuses the object when
// - a file of the tree was reached by a path that climbs with `..`;
// - a file of the tree was read other than through the target's include root (cmake/rooms.cmake),
//   or than beside the source, as an absolute include would read it; or a folder of the source
//   tree is on the include path itself;
// - a library's headers that one place of the tree keeps to itself (curses, Cairo and Pango) were
//   read by a source elsewhere, whichever header of ours included them.
// Refused, the object is removed, so that the build stays failed until the source is mended.
//
// Usage: include_fence [--rules DIGEST] [--source DIR]... [--build DIR]... COMPILER ARGUMENTS...
// The digest of the fence's source is there to change the compile commands when the fence changes.
// A file's place is its path from the top of the innermost --source or --build folder that holds
// it; a test's place is that of what it tests (tests/paper/pdf/ stands for paper/pdf/).

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A library whose headers only one place of the tree reads: curses for its macros (`OK`, `ERR`,
// `KEY_ENTER`, `clear`, `move`), Cairo and Pango for what they cost a program that loads them.
struct Confinement {
  std::string_view library;
  bool (*is_header)(const fs::path& file);
  std::string_view place;  // how the place of a source that may read them starts
};

bool is_curses_header(const fs::path& file) {
  static constexpr std::array<std::string_view, 20> kNames = {
      "curses.h", "cursesapp.h", "cursesf.h", "cursesm.h",    "cursesp.h",  "cursesw.h", "cursslk.h",
      "eti.h",    "etip.h",      "form.h",    "menu.h",       "nc_tparm.h", "ncurses.h", "ncurses_dll.h",
      "panel.h",  "term.h",      "termcap.h", "term_entry.h", "tic.h",      "unctrl.h"};
  const std::string name = file.filename().string();
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

bool is_cairo_or_pango_header(const fs::path& file) {
  const std::string name = file.filename().string();
  return (name.starts_with("cairo") && name.ends_with(".h")) || file.parent_path().filename() == "pango";
}

constexpr std::array kConfinements = {
    Confinement{"curses", is_curses_header, "toolkit/platform/ncurses_"},
    Confinement{"Cairo and Pango", is_cairo_or_pango_header, "paper/pdf/"},
};

struct Command {
  std::vector<std::string> argv;         // the compiler and its arguments
  std::vector<fs::path> include_dirs;    // -I, -iquote, -isystem, -idirafter
  std::optional<fs::path> dependencies;  // -MF
  std::optional<fs::path> object;        // -o
  bool compiles = false;                 // -c or -fsyntax-only
  bool all_headers = false;              // -MD: the dependency file names system headers too
};

Command parse(std::vector<std::string> argv) {
  Command command;
  constexpr std::array<std::string_view, 4> kIncludeOptions = {"-I", "-iquote", "-isystem", "-idirafter"};
  for (std::size_t i = 1; i < argv.size(); ++i) {
    const std::string& arg = argv[i];
    const bool has_next = i + 1 < argv.size();
    if (arg == "-c" || arg == "-fsyntax-only") command.compiles = true;
    if (arg == "-MD") command.all_headers = true;
    if (arg == "-MF" && has_next) command.dependencies = argv[i + 1];
    if (arg == "-o" && has_next) command.object = argv[i + 1];
    for (std::string_view option : kIncludeOptions) {
      if (arg == option && has_next)
        command.include_dirs.emplace_back(argv[i + 1]);
      else if (arg.size() > option.size() && arg.starts_with(option))
        command.include_dirs.emplace_back(arg.substr(option.size()));
    }
  }
  command.argv = std::move(argv);
  return command;
}

// The files a dependency file names after its targets, as make reads them: `\ ` and `\#` stand
// for a space and `#`, `$$` for `$`, and a backslash at the end of a line goes on to the next.
std::vector<fs::path> prerequisites(const std::string& text) {
  std::vector<fs::path> files;
  std::string word;
  bool after_colon = false;
  const auto end_word = [&] {
    if (after_colon && !word.empty()) files.emplace_back(word);
    word.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '\\' && (next == ' ' || next == '#')) {
      word += next;
      ++i;
    } else if (c == '\\' && (next == '\n' || (next == '\r' && i + 2 < text.size() && text[i + 2] == '\n'))) {
      end_word();
      i += next == '\r' ? 2 : 1;
    } else if (c == '$' && next == '$') {
      word += '$';
      ++i;
    } else if (c == ':' && !after_colon && (next == ' ' || next == '\n' || next == '\0')) {
      word.clear();
      after_colon = true;
    } else if (c == '\n') {
      end_word();
      after_colon = false;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      end_word();
    } else {
      word += c;
    }
  }
  end_word();
  return files;
}

bool holds_dotdot(const fs::path& path) {
  return std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

// A folder as a path without `.` and without a separator at its end.
fs::path folder(const fs::path& path) {
  const fs::path normal = path.lexically_normal();
  return normal.has_filename() ? normal : normal.parent_path();
}

// Whether `path` is `folder` or lies within it, part by part, as written.
bool within(const fs::path& path, const fs::path& folder) {
  return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

struct Trees {
  std::vector<fs::path> sources;
  std::vector<fs::path> builds;

  // The innermost tree holding `path`, as written or as it really is.
  std::optional<fs::path> holding(const fs::path& path) const {
    std::optional<fs::path> innermost;
    const auto consider = [&](const fs::path& tree) {
      if (within(path, tree) && (!innermost || within(tree, *innermost))) innermost = tree;
    };
    for (const fs::path& tree : sources) consider(tree);
    for (const fs::path& tree : builds) consider(tree);
    return innermost;
  }

  bool in_a_source_tree_only(const fs::path& path) const {
    const std::optional<fs::path> tree = holding(path);
    return tree && std::find(sources.begin(), sources.end(), *tree) != sources.end();
  }

  // Where a source stands: its path from the top of its tree, a test's with `tests/` taken off.
  std::string place(const fs::path& source) const {
    const std::optional<fs::path> tree = holding(source);
    if (!tree) return {};
    std::string place = source.lexically_relative(*tree).generic_string();
    if (place.starts_with("tests/")) place.erase(0, std::strlen("tests/"));
    return place;
  }
};

fs::path absolute_as_written(const fs::path& path) { return path.is_absolute() ? path : fs::current_path() / path; }

// Whether the file was read through one of the command's include folders or beside the source.
bool reached_as_allowed(const fs::path& file, const fs::path& source, const Command& command) {
  if (file == source || file.parent_path() == source.parent_path()) return true;
  return std::any_of(command.include_dirs.begin(), command.include_dirs.end(),
                     [&](const fs::path& dir) { return within(file, folder(absolute_as_written(dir))); });
}

// What the compile read that the map forbids, one line each.
std::vector<std::string> refusals(const Command& command, const Trees& trees) {
  std::ifstream in(*command.dependencies, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<fs::path> files = prerequisites(text);
  if (!in || files.empty()) return {"the compiler wrote no dependency file " + command.dependencies->string()};
  for (fs::path& file : files) file = absolute_as_written(file);
  // The source is the first file that the command names: the compiler may list files of its own
  // before it (clang, its sanitizers' ignore lists).
  const auto named = std::find_if(files.begin(), files.end(), [&](const fs::path& file) {
    return std::any_of(command.argv.begin(), command.argv.end(),
                       [&](const std::string& arg) { return absolute_as_written(arg) == file; });
  });
  if (named == files.end()) return {"the dependency file " + command.dependencies->string() + " names no source"};
  const fs::path source = *named;
  const std::string place = trees.place(source);
  std::vector<std::string> found;
  const auto refuse = [&](const std::string& what) { found.push_back(source.string() + ": error: " + what); };

  for (const fs::path& dir : command.include_dirs) {
    std::error_code error;
    const fs::path real = fs::weakly_canonical(absolute_as_written(dir), error);
    if (trees.in_a_source_tree_only(folder(absolute_as_written(dir))) || (!error && trees.in_a_source_tree_only(real)))
      refuse("the include folder " + dir.string() +
             " is in the source tree: a target sees the rooms it links only through its include root "
             "(cmake/rooms.cmake)");
  }

  std::array<std::optional<fs::path>, kConfinements.size()> confined_read;
  for (const fs::path& file : files) {
    std::error_code error;
    const fs::path real = fs::canonical(file, error);
    const bool of_the_tree =
        trees.holding(file) || trees.holding(file.lexically_normal()) || (!error && trees.holding(real));
    if (of_the_tree && holds_dotdot(file)) {
      refuse("reads " + file.string() +
             ", a path that climbs with '..': include a header by its path from the top of the tree, from the rooms "
             "this target links");
    } else if (of_the_tree && !reached_as_allowed(file, source, command)) {
      refuse("reads " + file.string() +
             " other than through the include root of its target: include a header by its path from the top of the "
             "tree, from the rooms this target links");
    } else if (!of_the_tree) {
      for (std::size_t c = 0; c < kConfinements.size(); ++c)
        if (!confined_read[c] && kConfinements[c].is_header(file) && !place.starts_with(kConfinements[c].place))
          confined_read[c] = file;
    }
  }
  for (std::size_t c = 0; c < kConfinements.size(); ++c)
    if (confined_read[c])
      refuse("reads " + confined_read[c]->string() + ", a header of " + std::string(kConfinements[c].library) +
             ", which only the sources of " + std::string(kConfinements[c].place) + "* and their tests read");
  return found;
}

int run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ); error != 0) {
    std::cerr << "include_fence: cannot run " << argv[0] << ": " << std::strerror(error) << '\n';
    return 127;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return 127;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
  Trees trees;
  int first = 1;
  for (; first + 1 < argc; first += 2) {
    const std::string_view option = argv[first];
    if (option == "--rules") continue;
    if (option != "--source" && option != "--build") break;
    // As written and as it really is, for the files read through links.
    std::vector<fs::path>& list = option == "--source" ? trees.sources : trees.builds;
    list.push_back(folder(argv[first + 1]));
    std::error_code error;
    if (fs::path real = fs::canonical(argv[first + 1], error); !error && real != list.back()) list.push_back(real);
  }
  if (first >= argc) {
    std::cerr << "usage: include_fence [--rules DIGEST] [--source DIR]... [--build DIR]... COMPILER ARGUMENTS...\n";
    return 2;
  }
  const Command command = parse(std::vector<std::string>(argv + first, argv + argc));
  if (!command.compiles) return run(command.argv);
  if (!command.dependencies || !command.all_headers) {
    std::cerr << "include_fence: a compile needs -MD -MF FILE, whose dependency file the fence reads\n";
    return 2;
  }

  const int status = run(command.argv);
  if (status != 0) return status;
  const std::vector<std::string> found = refusals(command, trees);
  if (found.empty()) return 0;
  for (const std::string& refusal : found) std::cerr << refusal << '\n';
  std::cerr << "include_fence: the object is refused; the rooms and what each may read: docs/ARCHITECTURE.md\n";
  std::error_code ignored;
  if (command.object) fs::remove(*command.object, ignored);
  return 1;
}
