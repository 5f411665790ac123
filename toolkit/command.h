#pragma once
// Command processors (the key sets of menus, pick lists and editors, with their options and help
// routine) and the interactive window that runs one.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/crt.h"
#include "toolkit/platform/keys.h"
#include "toolkit/window.h"

namespace tk {

// Last commands of the interactive windows.
inline constexpr std::uint16_t CCNONE = 0;
inline constexpr std::uint16_t CCSELECT = 3;
inline constexpr std::uint16_t CCQUIT = 4;
inline constexpr std::uint16_t CCERROR = 5;
inline constexpr std::uint16_t CCDONE = 6;
// The first of the codes a program gives keys of its own (a menu's exit keys).
inline constexpr std::uint16_t CCUSER0 = 100;

inline constexpr std::uint16_t CPENABLEMOUSE = 0x0002;

// The help index F1 hands the help routine: the kind of screen, with what its keys depend on.
// The routine's id is the screen itself, whose key table says which keys it takes.
inline constexpr std::uint16_t kHelpMenu = 1;
inline constexpr std::uint16_t kHelpField = 2;
inline constexpr std::uint16_t kHelpPickList = 3;
inline constexpr std::uint16_t kHelpFileList = 4;
inline constexpr std::uint16_t kHelpBrowser = 5;
inline constexpr std::uint16_t kHelpKind = 0x00FF;
inline constexpr std::uint16_t kHelpMarks = 0x0100;      // a list in which several rows can be marked
inline constexpr std::uint16_t kHelpSearch = 0x0200;     // a list that a typed letter searches, a menu it chooses in
inline constexpr std::uint16_t kHelpColumns = 0x0400;    // a list laid out in several columns
inline constexpr std::uint16_t kHelpSubmenus = 0x0800;   // a menu whose bar has submenus
inline constexpr std::uint16_t kHelpInSubmenu = 0x1000;  // a menu with a submenu open
inline constexpr std::uint16_t kHelpProtected = 0x2000;  // a menu with items that cannot be chosen
// A screen with keys of the program's own, each named in F1's help as the screen's window
// carries it (COMMANDWINDOW::program_keys): the main menu's F9 checks, the composer's previews.
inline constexpr std::uint16_t kHelpExitKeys = 0x4000;

using HelpProc = std::function<void(std::uint8_t unit_code, const void* id, std::uint16_t help_index)>;
using ErrorProc = std::function<void(std::uint8_t unit_code, std::uint16_t& err_code, const std::string& msg)>;

// A key set starts each terminal session with its defaults, whatever an earlier session set.
class COMMANDPROCESSOR {
 public:
  void CPOPTIONSON(std::uint16_t options) { settings().options |= options; }
  void CPOPTIONSOFF(std::uint16_t options) { settings().options &= static_cast<std::uint16_t>(~options); }
  void SETHELPPROC(HelpProc proc) { settings().help = std::move(proc); }
  // The next key; mouse buttons and the wheel are dropped unless CPENABLEMOUSE is on.
  KeyEvent CPGETKEY(AltKeys alt = AltKeys::split) const;
  // Runs the help routine for F1 with the screen's help index; true when the key was F1.
  bool handle_help(const KeyEvent& k, std::uint8_t unit_code, const void* id, std::uint16_t help_index) const;

 private:
  struct Settings {
    std::uint16_t options = CPENABLEMOUSE;
    HelpProc help;
  };
  // The settings of the current session.
  Settings& settings() const;

  mutable Settings settings_;
  mutable std::uint64_t session_ = 0;
};

extern COMMANDPROCESSOR MENUCOMMANDS;
extern COMMANDPROCESSOR PICKCOMMANDS;
extern COMMANDPROCESSOR SIMPEDITCOMMANDS;
extern COMMANDPROCESSOR BROWSECOMMANDS;

// A key of the program's own that a command window takes before its own keys. It ends PROCESS
// with `command` (CCUSER0 or above) as the last command or, where `run` is given, runs it while
// the window stays as it is and goes on. Its name and what it does are for F1's help.
struct ProgramKey {
  KeyCode key;
  std::uint16_t command = CCNONE;
  std::function<void()> run;
  std::string name;
  std::string does;
};

class COMMANDWINDOW : public RAWWINDOW {
 public:
  COMMANDWINDOW(int x1, int y1, int x2, int y2, const COLORSET& colors, std::uint32_t options,
                COMMANDPROCESSOR& commands);
  virtual void PROCESS() = 0;
  std::uint16_t GETLASTCOMMAND() const { return last_command_; }
  void SETERRORPROC(ErrorProc proc) { error_ = std::move(proc); }

  // A key that ends PROCESS at once with `command` (CCUSER0 or above) as the last command.
  void ADDEXITKEY(KeyCode key, std::uint16_t command, std::string name = {}, std::string does = {});
  // A key that runs `run` where the window stands; the window goes on as it was afterwards.
  void add_key_routine(KeyCode key, std::function<void()> run, std::string name, std::string does);
  const std::vector<ProgramKey>& program_keys() const { return program_keys_; }

 protected:
  void report_error(std::uint8_t unit_code, std::uint16_t code, const std::string& msg);
  // Does what the program's key `key` does; true when that ends PROCESS.
  bool take_program_key(KeyCode key);
  // The id this window hands its help routine, which program_keys_of takes back.
  const void* help_id() const { return static_cast<const COMMANDWINDOW*>(this); }
  COMMANDPROCESSOR& commands_;
  std::uint16_t last_command_ = CCNONE;

 private:
  ErrorProc error_;
  std::vector<ProgramKey> program_keys_;
};

// For a help routine: the program's keys of the screen F1 was pressed on, given the id and the
// help index the routine was called with; none for a screen without them.
const std::vector<ProgramKey>& program_keys_of(const void* id, std::uint16_t help_index);

}  // namespace tk
