#pragma once
// Reading a CSV file back as a spreadsheet would, with csv-parse (installed beside
// tests/results/csv/read_csv.js by scripts/install-deps --tests): its records, each a list of
// fields.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace results_testing {

using CsvRecords = std::vector<std::vector<std::string>>;

::testing::AssertionResult read_csv(const std::filesystem::path& file, CsvRecords& records);

}  // namespace results_testing
