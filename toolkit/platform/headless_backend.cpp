/*
 * Plays a scripted user from three separate queues, for awaited keys, busy-time events and console
 * lines, so polling during work cannot use up a key meant for a later wait.
 */
#include "toolkit/platform/headless_backend.h"

#include "toolkit/platform/key_script.h"

namespace tk {

void HeadlessBackend::type(std::string_view script) {
  for (const KeyEvent& k : parse_key_script(script)) push(k);
}

void HeadlessBackend::type_while_busy(std::string_view script) {
  for (const KeyEvent& k : parse_key_script(script)) push_while_busy(Event{Event::Kind::key, k});
}

std::optional<Event> HeadlessBackend::poll_event() {
  if (busy_keys_.empty()) return std::nullopt;
  const Event e = busy_keys_.front();
  busy_keys_.pop_front();
  return e;
}

Event HeadlessBackend::read_event() {
  // Kept before the check for an empty queue, so the screen on which the script ran out is
  // recorded too.
  if (keep_screens_) at_key_.push_back(shown_);
  if (keys_.empty()) throw ScriptExhausted();
  const Event e = keys_.front();
  keys_.pop_front();
  if (e.kind == Event::Kind::resize) {
    width_ = e.key.x;
    height_ = e.key.y;
  }
  return e;
}

std::string HeadlessBackend::console_read_line(const std::function<bool()>& /*ending*/) {
  if (console_input_.empty()) return {};
  std::string line = std::move(console_input_.front());
  console_input_.pop_front();
  return line;
}

}  // namespace tk
