/*
 * Holds what the interactive windows share: four key sets with their options and help routines,
 * and the keys a program adds to one window. Options and help are reached through settings(),
 * which puts the defaults back once a new session has begun. An exit key's command goes into
 * last_command_, where GETLASTCOMMAND finds it.
 */
#include "toolkit/command.h"

#include <algorithm>

#include "toolkit/crt.h"

namespace tk {

COMMANDPROCESSOR MENUCOMMANDS;
COMMANDPROCESSOR PICKCOMMANDS;
COMMANDPROCESSOR SIMPEDITCOMMANDS;
COMMANDPROCESSOR BROWSECOMMANDS;

// What is set before a session begins is lost: the serial then differs, and the first access in
// the new session resets it.
COMMANDPROCESSOR::Settings& COMMANDPROCESSOR::settings() const {
  if (session_ != session_serial()) {
    settings_ = Settings{};
    session_ = session_serial();
  }
  return settings_;
}

KeyEvent COMMANDPROCESSOR::CPGETKEY(AltKeys alt) const {
  for (;;) {
    const KeyEvent k = read_key(alt);
    const bool mouse = k.key == MOUSELFT || k.key == MOUSERT || is_mouse_wheel(k.key);
    if (!mouse || (settings().options & CPENABLEMOUSE)) return k;
  }
}

bool COMMANDPROCESSOR::handle_help(const KeyEvent& k, std::uint8_t unit_code, const void* id,
                                    std::uint16_t help_index) const {
  if (k.key != kKeyF1) return false;
  if (const HelpProc& help = settings().help) help(unit_code, id, help_index);
  // F1 counts as handled even when no help routine is set.
  return true;
}

COMMANDWINDOW::COMMANDWINDOW(int x1, int y1, int x2, int y2, const COLORSET& colors, std::uint32_t options,
                             COMMANDPROCESSOR& commands)
    : RAWWINDOW(x1, y1, x2, y2, colors, options), commands_(commands) {}

void COMMANDWINDOW::ADDEXITKEY(KeyCode key, std::uint16_t command, std::string name, std::string does) {
  program_keys_.push_back({key, command, {}, std::move(name), std::move(does)});
}

void COMMANDWINDOW::add_key_routine(KeyCode key, std::function<void()> run, std::string name, std::string does) {
  program_keys_.push_back({key, CCNONE, std::move(run), std::move(name), std::move(does)});
}

// The first entry for a key wins. False means only that PROCESS is not to end: the key is not
// listed, or its routine has just run.
bool COMMANDWINDOW::take_program_key(KeyCode key) {
  const auto k = std::find_if(program_keys_.begin(), program_keys_.end(), [&](const ProgramKey& p) { return p.key == key; });
  if (k == program_keys_.end()) return false;
  if (k->run) {
    k->run();
    return false;
  }
  last_command_ = k->command;
  return true;
}

const std::vector<ProgramKey>& program_keys_of(const void* id, std::uint16_t help_index) {
  static const std::vector<ProgramKey> none;
  if (!(help_index & kHelpExitKeys) || id == nullptr) return none;
  // Valid only for a pointer that help_id() gave out.
  return static_cast<const COMMANDWINDOW*>(id)->program_keys();
}

void COMMANDWINDOW::report_error(std::uint8_t unit_code, std::uint16_t code, const std::string& msg) {
  if (error_)
    error_(unit_code, code, msg);
  else
    RINGBELL();
}

}  // namespace tk
