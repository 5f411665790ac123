/*
 * Runs a script under node and cuts its standard output into lines and tab-separated fields. The
 * parser's folder is looked for before anything is started, so a missing package, a node that
 * cannot be started and a script that exits non-zero each give a failure of their own. The
 * caller's `lines` are replaced only after exit status 0, and keep their old contents on a
 * failure.
 */
#include "tests/support/node_reader.h"

#include <sstream>
#include <stdexcept>
#include <utility>

#include "tests/support/files.h"
#include "tests/support/process.h"

namespace fs = std::filesystem;

namespace testing_support {

::testing::AssertionResult read_with_node(const fs::path& script, const std::string& package, const fs::path& file,
                                          std::vector<std::vector<std::string>>& lines) {
  if (!fs::is_directory(script.parent_path() / "node_modules" / package))
    return ::testing::AssertionFailure() << package << " is not installed in " << script.parent_path()
                                         << ": run scripts/install-deps --tests (it runs npm ci there)";
  ProcessResult read;
  try {
    read = run_process({"node", script.string(), file.string()});
  } catch (const std::runtime_error&) {
    return ::testing::AssertionFailure()
           << "node is not on PATH: run scripts/install-deps --tests (Debian package nodejs)";
  }
  if (read.exit_status != 0)
    return ::testing::AssertionFailure() << package << " read nothing (exit " << read.exit_status << "): " << read.err
                                         << "\nthe file:\n"
                                         << read_bytes(file);
  lines.clear();
  std::istringstream text(read.out);
  for (std::string line; std::getline(text, line);) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Empty fields keep their place, so that later ones do not shift: "a\t\tb" gives "a", "" and
    // "b".
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    // The rest after the last tab, or the whole line when it has none; an empty line gives one
    // empty field.
    fields.push_back(line.substr(start));
    lines.push_back(std::move(fields));
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
