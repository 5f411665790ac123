#pragma once
// Names that stand for something other than a regular file, for the cases where a program must
// refuse to read: a FIFO (opening it for reading waits for a writer), a socket, and a link to
// /dev/zero (a device that never ends). They are removed with the fixture.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

class IrregularFiles {
 public:
  struct Named {
    std::string what;
    std::filesystem::path path;
  };
  // Makes `name` in `dir` once as each kind; make() gives one kind at a time, so that the three
  // can share a name.
  IrregularFiles(std::filesystem::path dir, std::string name);
  ~IrregularFiles();
  IrregularFiles(const IrregularFiles&) = delete;
  IrregularFiles& operator=(const IrregularFiles&) = delete;

  // The kinds, in the order make() takes them.
  static const std::vector<std::string>& kinds();
  // Puts kind `i` at the name, in place of whatever stood there.
  const std::filesystem::path& make(std::size_t i);

 private:
  std::filesystem::path path_;
  int socket_ = -1;
};

// Runs `step` in a child process with an alarm clock, so that a step that waits for ever fails
// the test instead of hanging the suite. True when the step returned true within `seconds`.
bool returns_in_time(const std::function<bool()>& step, unsigned seconds = 10);

}  // namespace testing_support
