/*
 * Reads a whole text file in binary mode and splits it into lines, stopping with a status and no
 * array when the file cannot be read or its lines exceed the capacity.
 */
#include "string_array.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string_view>

#include "dos_services.h"
#include "string_helpers.h"

namespace tk {

std::optional<STRINGARRAY> STRINGARRAY::READTEXT(const std::string& file_name, std::uint16_t& init_status) {
  // Cleared so that an error left by an earlier call is not reported as this one's.
  errno = 0;
  std::ifstream in(file_name, std::ios::binary);
  if (!in) {
    init_status = static_cast<std::uint16_t>(dos_error_number(errno != 0 ? errno : ENOENT));
    return std::nullopt;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    init_status = static_cast<std::uint16_t>(dos_error_number(errno != 0 ? errno : EIO));
    return std::nullopt;
  }
  STRINGARRAY out;
  std::size_t used = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    // The last line needs no newline, and a final newline adds no empty line: "a\n\nb\n" gives
    // "a", "" and "b".
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = line.substr(0, MAX_STRING);
    // Counts the line after it was cut, plus one, so empty lines use up capacity too.
    used += line.size() + 1;
    if (used > STRINGARRAY_CAPACITY) {
      init_status = STRINGARRAY_TOO_LARGE;
      return std::nullopt;
    }
    out.lines_.emplace_back(line);
    start = end + 1;
  }
  init_status = 0;
  return out;
}

}  // namespace tk
