#pragma once
// The toolkit's status codes: an error class plus an error number. Numbers below 1000 are those of
// the operating system's file services.

#include <cstdint>
#include <string_view>

namespace tk {

inline constexpr std::uint16_t EPFATAL = 0;
inline constexpr std::uint16_t EPNONFATAL = 10000;
inline constexpr std::uint16_t EPWARNING = 20000;
inline constexpr std::uint16_t EPMESSAGE = 30000;

inline constexpr std::uint16_t ECFILENOTFOUND = 2;
inline constexpr std::uint16_t ECPATHNOTFOUND = 3;
inline constexpr std::uint16_t ECOUTOFMEMORY = 8;
inline constexpr std::uint16_t ECNOMOREFILES = 18;
inline constexpr std::uint16_t ECWINCOORDSBAD = 1009;
inline constexpr std::uint16_t ECBADMENUITEM = 1010;
// A protected menu item was chosen by its hot key or the mouse.
inline constexpr std::uint16_t ECPROTECTEDITEM = 1011;
inline constexpr std::uint16_t ECNOPICKSELECTION = 7300;

// The toolkit's standard messages for the file errors.
inline constexpr std::string_view EMFILENOTFOUND = "File not found";
inline constexpr std::string_view EMPATHNOTFOUND = "Path not found";
inline constexpr std::string_view EMNOMOREFILES = "No matching files";

}  // namespace tk
