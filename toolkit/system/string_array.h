#pragma once
// A text file read into lines: LF or CR LF line ends, each line cut at 255 characters, and at most
// 65521 bytes in all, counting one more for each line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tk {

inline constexpr std::uint16_t kStringArrayTooLarge = 2002;
inline constexpr std::size_t kStringArrayCapacity = 65521;

class STRINGARRAY {
 public:
  // The file's lines; none when it cannot be read, with the reason in `init_status`: the DOS
  // number of the failure (dos_error_number), or kStringArrayTooLarge.
  static std::optional<STRINGARRAY> READTEXT(const std::string& file_name, std::uint16_t& init_status);

  std::size_t NUMSTRINGS() const { return lines_.size(); }
  // Line `i`, counted from 1.
  const std::string& GETSTRING(std::size_t i) const { return lines_.at(i - 1); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace tk
