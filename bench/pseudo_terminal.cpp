/*
 * Counts the bytes written to a terminal by having a thread drain the master side and split the
 * stream at marker bytes. The constructor opens the pair and starts the thread; take_bytes flushes
 * the output, writes a marker and waits for the thread to record that marker's count. The counts
 * and the number of markers sent are shared under one mutex.
 */
#include "pseudo_terminal.h"

#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <system_error>

#include "toolkit/system/file_descriptor.h"

namespace bench {
namespace {

constexpr unsigned char kMarker = 0xFF;

}  // namespace

PseudoTerminal::PseudoTerminal(int width, int height) {
  int slave = -1;
  struct winsize size {};
  size.ws_col = static_cast<unsigned short>(width);
  size.ws_row = static_cast<unsigned short>(height);
  if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0) throw std::runtime_error("cannot open a pseudo terminal");
  out_ = ::fdopen(slave, "w");
  // The duplicate gives each stream a descriptor of its own, so both can be closed with fclose.
  in_ = ::fdopen(::dup(slave), "r");
  if (out_ == nullptr || in_ == nullptr) throw std::runtime_error("cannot open the pseudo terminal's slave side");
  reader_ = std::thread([this] { read_master(); });
}

PseudoTerminal::~PseudoTerminal() {
  std::fclose(in_);
  std::fclose(out_);
  // The reader still uses master_ until it returns, so the descriptor is closed only after the
  // join.
  reader_.join();
  ::close(master_);
}

void PseudoTerminal::read_master() {
  unsigned char buffer[4096];
  for (;;) {
    std::error_code ec;
    const std::size_t n = tk::read_some(master_, buffer, sizeof buffer, ec);
    if (n == 0) return;  // the slave side is closed
    const std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < n; ++i) {
      if (buffer[i] != kMarker) {
        ++since_marker_;
        continue;
      }
      between_markers_.push_back(since_marker_);
      since_marker_ = 0;
      marked_.notify_all();
    }
  }
}

std::size_t PseudoTerminal::take_bytes() {
  std::fflush(out_);
  if (::write(::fileno(out_), &kMarker, 1) != 1) throw std::runtime_error("cannot write to the pseudo terminal");
  std::unique_lock lock(mutex_);
  const std::size_t wanted = ++markers_sent_;
  if (!marked_.wait_for(lock, std::chrono::seconds(10), [&] { return between_markers_.size() >= wanted; }))
    throw std::runtime_error("the pseudo terminal's reader saw no marker");
  // If the reader counts 120 bytes before the first marker and 30 before the second, the list is
  // {120, 30} and the second call returns 30.
  return between_markers_[wanted - 1];
}

}  // namespace bench
