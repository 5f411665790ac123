#pragma once
// The text of an error popup about a file that could not be used: what failed, the file and the
// system's reason, fitted to the popup band.

#include <string>
#include <system_error>

namespace KUUTILS {

// `action` (such as "Cannot write"), the file (its bytes on disk, shown in CP437) and ": " with
// the reason, cut to the band's width.
// A long path gives up its beginning, so that the file's own name stays in view.
std::string file_failure_message(const std::string& action, const std::string& file, const std::error_code& ec);
// The same with the reason in words.
std::string file_failure_message(const std::string& action, const std::string& file, const std::string& reason);

}  // namespace KUUTILS
