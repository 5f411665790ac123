#include "builder/confirmation_prompt.h"

#include "dialogs/settings.h"

namespace KUTEST {
namespace {

const std::string kQuestion = ", Continue?";
// What the yes/no popup puts around its prompt: a blank before it, " [N] " after.
constexpr std::size_t kAnswerFrame = 1 + 5;
const std::string kCut = "...";

}  // namespace

std::string confirmation_prompt(const std::string& directory) {
  const auto band = static_cast<std::size_t>(KUUTILS::settings().band.width());
  const std::size_t room = band > kAnswerFrame + kQuestion.size() ? band - kAnswerFrame - kQuestion.size() : 0;
  if (directory.size() <= room) return directory + kQuestion;
  const std::size_t keep = room > kCut.size() ? room - kCut.size() : 0;
  std::string tail = directory.substr(directory.size() - keep);
  // Whole names read better than a cut one, as long as some name is left to read.
  if (const auto slash = tail.find('/'); slash != std::string::npos && slash + 1 < tail.size()) tail.erase(0, slash);
  return kCut + tail + kQuestion;
}

}  // namespace KUTEST
