#pragma once
// A failure that carries its message, as one room hands it to another: the words for the user,
// and the system's reason behind them where the system refused and said why. A refusal of the
// programs' own (a file that is no question library file) has words and no reason.

#include <string>
#include <system_error>

namespace tk {

struct Failure {
  std::string message;
  std::error_code reason;
};

}  // namespace tk
