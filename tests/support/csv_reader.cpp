#include "tests/support/csv_reader.h"

#include <sstream>

#include "tests/support/files.h"
#include "tests/support/process.h"

namespace results_testing {
namespace {

std::string from_hex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

}  // namespace

::testing::AssertionResult read_csv(const std::filesystem::path& file, CsvRecords& records) {
  const std::filesystem::path reader = QB_CSV_READER;
  if (!std::filesystem::is_directory(reader.parent_path() / "node_modules" / "csv-parse"))
    return ::testing::AssertionFailure() << "csv-parse is not installed in " << reader.parent_path()
                                         << ": run scripts/install-deps (it runs npm ci there)";
  const testing_support::ProcessResult read = testing_support::run_process({"node", reader.string(), file.string()});
  if (read.exit_status != 0)
    return ::testing::AssertionFailure() << "csv-parse read nothing (exit " << read.exit_status << "): " << read.err
                                         << "\nthe file:\n"
                                         << testing_support::read_bytes(file);
  records.clear();
  std::istringstream lines(read.out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream hex(line);
    for (std::string field; std::getline(hex, field, '\t');) fields.push_back(from_hex(field));
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    records.push_back(std::move(fields));
  }
  return ::testing::AssertionSuccess();
}

}  // namespace results_testing
