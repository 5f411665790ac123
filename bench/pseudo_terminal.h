#pragma once
// A pseudo terminal for measuring what a display sends to the screen: the display writes into its
// slave side, and a reader on the master side counts the bytes.

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "toolkit/platform/ncurses_session.h"

namespace bench {

class PseudoTerminal {
 public:
  PseudoTerminal(int width, int height);
  // Closes the slave side first, so that the reader sees the end.
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The slave side as a terminal of the type the measurements use.
  tk::Terminal terminal() const { return {in_, out_, "xterm-256color"}; }
  // The bytes written since the last call. A marker byte, which the terminal's UTF-8 output
  // never holds, goes after them, and the count is taken once the reader has seen it.
  std::size_t take_bytes();

 private:
  void read_master();

  int master_ = -1;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable marked_;
  std::size_t since_marker_ = 0;
  std::vector<std::size_t> between_markers_;
  std::size_t markers_sent_ = 0;
};

}  // namespace bench
