#pragma once
// A signal sent to this program once something holds, as a user sends one from another terminal
// while the program runs a child: the children the programs contain cannot reach their parent.

#include <functional>
#include <thread>

namespace testing_support {

class SignalWhen {
 public:
  // Sends `signal` to this process once `holds` is true, unless this goes first.
  SignalWhen(std::function<bool()> holds, int signal);
  SignalWhen(const SignalWhen&) = delete;
  SignalWhen& operator=(const SignalWhen&) = delete;

 private:
  std::jthread thread_;
};

}  // namespace testing_support
