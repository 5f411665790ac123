/*
 * Has a Node script parse a CSV file into records whose fields arrive as hexadecimal digits, then
 * turns each field back into its bytes in place.
 */
#include "tests/support/csv_reader.h"

#include "tests/support/node_reader.h"

namespace results_testing {
namespace {

std::string from_hex(const std::string& hex) {
  std::string bytes;
  // Two digits make one byte, so 4C gives L; a lone last digit is dropped.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

}  // namespace

::testing::AssertionResult read_csv(const std::filesystem::path& file, CsvRecords& records) {
  const ::testing::AssertionResult read = testing_support::read_with_node(QB_CSV_READER, "csv-parse", file, records);
  for (std::vector<std::string>& fields : records)
    for (std::string& field : fields) field = from_hex(field);
  return read;
}

}  // namespace results_testing
