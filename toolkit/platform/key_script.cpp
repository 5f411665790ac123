/*
 * Turns script text into key events in one pass from left to right. Outside quotes a blank ends a
 * word, which is looked up among the key names, then tried as a mouse click, and otherwise typed
 * out. Names match by exact case, so "enter" raises no error but types five letters.
 */
#include "toolkit/platform/key_script.h"

#include <map>
#include <stdexcept>
#include <string>

namespace tk {
namespace {

const std::map<std::string, KeyCode>& named_keys() {
  static const std::map<std::string, KeyCode> keys = [] {
    std::map<std::string, KeyCode> m = {
        {"Enter", kKeyEnter},     {"Esc", kKeyEsc},           {"Up", kKeyUp},
        {"Down", kKeyDown},       {"Left", kKeyLeft},         {"Right", kKeyRight},
        {"Home", kKeyHome},       {"End", kKeyEnd},           {"PgUp", kKeyPgUp},
        {"PgDn", kKeyPgDn},       {"Ins", kKeyIns},           {"Del", kKeyDel},
        {"Bksp", kKeyBackspace},  {"Tab", kKeyTab},           {"Space", ' '},
        {"Unknown", kKeyUnknown}, {"WheelUp", kMouseWheelUp}, {"WheelDown", kMouseWheelDown}};
    for (int n = 1; n <= 12; ++n) m.emplace("F" + std::to_string(n), function_key(n));
    // Ctrl-A to Ctrl-Z become 1 to 26 with no scan code, so Ctrl-M is 0x000D and differs from
    // Enter, 0x1C0D.
    for (char c = 'A'; c <= 'Z'; ++c) m.emplace(std::string("Ctrl-") + c, static_cast<KeyCode>(c - 'A' + 1));
    for (char c = 'a'; c <= 'z'; ++c) m.emplace(std::string("Alt-") + c, alt_key(static_cast<std::uint8_t>(c)));
    return m;
  }();
  return keys;
}

KeyEvent mouse(std::string_view word, KeyCode button) {
  const auto open = word.find('('), comma = word.find(','), close = word.find(')');
  if (open == std::string_view::npos || comma == std::string_view::npos || close == std::string_view::npos)
    throw std::invalid_argument("bad mouse event in key script: " + std::string(word));
  // In Click(12,5) the marks stand at 5, 8 and 10, which cuts out "12" and "5". A blank after the
  // comma would end the word early, leave no closing bracket and throw.
  return KeyEvent{button, std::stoi(std::string(word.substr(open + 1, comma - open - 1))),
                  std::stoi(std::string(word.substr(comma + 1, close - comma - 1)))};
}

}  // namespace

std::vector<KeyEvent> parse_key_script(std::string_view script) {
  std::vector<KeyEvent> out;
  std::size_t i = 0;
  while (i < script.size()) {
    if (script[i] == ' ') {
      ++i;
      continue;
    }
    if (script[i] == '"') {
      const auto end = script.find('"', i + 1);
      if (end == std::string_view::npos) throw std::invalid_argument("unterminated quote in key script");
      // The cast keeps the scan byte zero: where char is signed, a byte above 0x7F would otherwise
      // widen to a negative number and fill the high byte.
      for (char c : script.substr(i + 1, end - i - 1)) out.push_back(KeyEvent{static_cast<std::uint8_t>(c)});
      i = end + 1;
      continue;
    }
    auto end = script.find(' ', i);
    if (end == std::string_view::npos) end = script.size();
    const std::string word(script.substr(i, end - i));
    i = end;
    if (auto it = named_keys().find(word); it != named_keys().end()) {
      out.push_back(KeyEvent{it->second});
    } else if (word.starts_with("Click(")) {
      out.push_back(mouse(word, MOUSELFT));
    } else if (word.starts_with("RClick(")) {
      out.push_back(mouse(word, MOUSERT));
    } else {
      for (char c : word) out.push_back(KeyEvent{static_cast<std::uint8_t>(c)});
    }
  }
  return out;
}

}  // namespace tk
