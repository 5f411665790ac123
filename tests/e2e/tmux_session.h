#pragma once
// A real terminal for end-to-end tests: a detached tmux session (80 x 25 unless told otherwise)
// running one program, with keys sent to it and its screen read back. Waits poll the screen;
// nothing sleeps a fixed time.

#include <sys/types.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

struct TerminalSize {
  int width = 80;
  int height = 25;
};
inline void PrintTo(const TerminalSize& size, std::ostream* out) { *out << size.width << " x " << size.height; }

// How the terminal shows a cell: its colours, 0 to 7 and 8 to 15 for the bright ones, -1 for the
// terminal's own; bold; reverse video.
struct CellStyle {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellStyle&) const = default;
};

struct StyledCell {
  std::string text;  // the character, in UTF-8
  CellStyle style;
};

// Whether the terminal has a second screen for full-screen programs, which gives the shell's
// screen back when they end, or, as tmux with alternate-screen off, only the one.
enum class AlternateScreen { on, off };

class TmuxSession {
 public:
  // Starts `program` with `arguments` in `directory`, on a terminal of `size`, with `environment`
  // entries added: NAME=value, or "-u" and NAME to take NAME out of the environment. The program
  // and tmux run in a UTF-8 locale whatever the caller's is; a test that wants another gives
  // LANG and LC_ALL in `environment` (or takes them out).
  TmuxSession(const std::string& program, const std::filesystem::path& directory,
              const std::vector<std::string>& environment = {}, const std::vector<std::string>& arguments = {},
              TerminalSize size = {}, AlternateScreen alternate_screen = AlternateScreen::on);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Sends named keys (Enter, Escape, Up, ...) or, with literal, the characters of the text.
  void keys(const std::string& keys);
  void type(const std::string& text);
  // Sends raw bytes to the program, as a terminal would for a mouse report.
  void raw(const std::string& bytes);
  // Pastes bytes as the terminal pastes text, marked as pasted when the program asked for that.
  void paste(const std::string& bytes);
  // Gives the terminal another size, as a user dragging its window does.
  void resize(int width, int height);

  // The program's process, for signals; -1 when it has not started within the time limit.
  pid_t pid() const;
  // The settings of the terminal the program runs in, as `stty -a` shows them.
  std::string terminal_settings() const;

  std::vector<std::string> screen() const;
  // The screen with the style of each cell, each row as far as it holds more than blanks.
  std::vector<std::vector<StyledCell>> styled_screen() const;
  // Waits until row `row` (counted from 1) contains `text`; false after the time limit.
  bool wait_for(int row, const std::string& text) const;
  // Waits until any row contains `text`.
  bool wait_for_anywhere(const std::string& text) const;
  // Waits until the program has ended; its exit code, or -1 after the time limit.
  int wait_for_exit() const;
  std::string dump() const;

 private:
  std::string tmux(const std::vector<std::string>& args, bool capture = true) const;
  std::string socket_;
  std::filesystem::path config_;
  std::filesystem::path status_;
  std::filesystem::path pid_;
};

}  // namespace testing_support
