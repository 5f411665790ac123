#pragma once
// The README's marked blocks: the rows of the ```text block after each "<!-- KIND: NAME -->".

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace testing_support {

// The rows of each block of that kind, by name.
inline std::map<std::string, std::vector<std::string>> readme_blocks(const std::string& kind) {
  std::map<std::string, std::vector<std::string>> blocks;
  std::istringstream in(read_bytes(QB_README));
  const std::string marker = "<!-- " + kind + ": ";
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(marker)) continue;
    const std::string name = line.substr(marker.size(), line.find(" -->") - marker.size());
    std::getline(in, line);  // ```text
    std::vector<std::string>& rows = blocks[name];
    while (std::getline(in, line) && line != "```") rows.push_back(line);
  }
  return blocks;
}

}  // namespace testing_support
