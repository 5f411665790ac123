#include "toolkit/system/string_array.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <new>
#include <string_view>
#include <system_error>

#include "toolkit/system/dos_services.h"
#include "toolkit/system/file_descriptor.h"
#include "toolkit/system/regular_file.h"
#include "toolkit/system/string_helpers.h"

namespace tk {
std::optional<STRINGARRAY> STRINGARRAY::READTEXT(const std::string& file_name, std::uint16_t& init_status) {
  std::error_code ec;
  const int fd = open_regular_file(file_name, O_RDONLY, ec);
  if (fd < 0) {
    init_status = static_cast<std::uint16_t>(dos_error_number(ec));
    return std::nullopt;
  }
  const FileDescriptor file(fd);
  try {
    // The file is read a block at a time and stops at the first byte past the limit, so that a
    // huge file costs no more memory than the limit allows.
    STRINGARRAY out;
    std::string line;
    bool in_line = false;  // characters have been read since the last line end
    std::size_t used = 0;
    const auto end_line = [&] {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      line.resize(std::min(line.size(), kMaxString));
      used += line.size() + 1;
      if (used > kStringArrayCapacity) return false;
      out.lines_.push_back(std::move(line));
      line.clear();
      in_line = false;
      return true;
    };
    std::array<char, 4096> block;
    for (;;) {
      std::error_code read_error;
      const std::size_t n = read_some(file.fd(), block.data(), block.size(), read_error);
      if (read_error) {
        init_status = static_cast<std::uint16_t>(dos_error_number(read_error));
        return std::nullopt;
      }
      if (n == 0) break;
      for (const char c : std::string_view(block.data(), n)) {
        if (c == '\n') {
          if (!end_line()) {
            init_status = kStringArrayTooLarge;
            return std::nullopt;
          }
          continue;
        }
        in_line = true;
        // One character past the cut is kept, so that a CR before the line end is still seen.
        if (line.size() <= kMaxString) line += c;
      }
    }
    if (in_line && !end_line()) {
      init_status = kStringArrayTooLarge;
      return std::nullopt;
    }
    init_status = 0;
    return out;
  } catch (const std::bad_alloc&) {
    init_status = 8;
    return std::nullopt;
  }
}

}  // namespace tk
