#include "file_messages.h"

#include "settings.h"

namespace KUUTILS {

std::string file_failure_message(const std::string& action, const std::string& file, const std::error_code& ec) {
  return file_failure_message(action, file, ec.message());
}

std::string file_failure_message(const std::string& action, const std::string& file, const std::string& why) {
  const std::size_t room = static_cast<std::size_t>(settings().band.width());
  const std::string verb = action + " ";
  const std::string reason = ": " + why;
  const std::size_t used = verb.size() + reason.size();
  std::string name = file;
  const std::size_t left = room > used ? room - used : 0;
  if (name.size() > left) {
    const std::size_t keep = left > 3 ? left - 3 : 0;
    name = "..." + name.substr(name.size() - keep);
  }
  std::string message = verb + name + reason;
  if (message.size() > room) message.resize(room);
  return message;
}

}  // namespace KUUTILS
