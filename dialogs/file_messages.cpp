/*
 * Builds a one-line failure message as wide as the popup band, shortening the path first.
 */
#include "dialogs/file_messages.h"

#include "dialogs/fitted_path.h"
#include "dialogs/settings.h"
#include "toolkit/system/disk_names.h"

namespace KUUTILS {

std::string file_failure_message(const std::string& action, const std::string& file, const std::error_code& ec) {
  return file_failure_message(action, file, ec.message());
}

std::string file_failure_message(const std::string& action, const std::string& file, const std::string& why) {
  const std::size_t room = static_cast<std::size_t>(settings().band.width());
  std::string message = fit_path(action + " ", tk::shown_name(file), ": " + why, room);
  // When action and reason alone overfill the band, fit_path returns more than room, so the end is
  // cut here.
  if (message.size() > room) message.resize(room);
  return message;
}

}  // namespace KUUTILS
