#pragma once
// The file browser: a framed, scrolling view of a text file, with a status line on its bottom
// border.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/command.h"
#include "toolkit/key_table.h"

namespace tk {

class BROWSER;
using BrowseStatusProc = std::function<void(BROWSER& browser)>;

class BROWSER : public COMMANDWINDOW {
 public:
  BROWSER(int x1, int y1, int x2, int y2, const COLORSET& colors, std::uint32_t options);

  // Reads the file to show; GETLASTERROR says whether that worked.
  void OPENFILE(const std::string& file_name);
  // Shows `text` (lines ended by LF or CR LF) as if it were a file called `name`.
  void OPENTEXT(const std::string& name, std::string_view text);
  // 0, or the DOS number of the error that kept the file from being read (5 when it may not
  // be read).
  std::uint16_t GETLASTERROR() const { return last_error_; }
  void SETSTATUSPROC(BrowseStatusProc proc) { status_ = std::move(proc); }

  // Up, Down, PgUp, PgDn, Home (top), End (bottom), Left and Right (sideways), the wheel; Esc
  // leaves with CCQUIT.
  void PROCESS() override;
  std::vector<KeyCode> taken_keys() const { return key_table().keys(); }

  const std::string& file_name() const { return file_name_; }
  std::size_t line_count() const { return lines_.size(); }
  std::size_t top_line() const { return top_ + 1; }
  std::size_t first_column() const { return left_ + 1; }

 protected:
  void draw_contents() override;

 private:
  enum class Action { up, down, page_up, page_down, top, bottom, left, right, wheel_up, wheel_down, leave };
  static KeyTable<Action> key_table();
  void draw_text();
  std::size_t last_top() const;

  std::string file_name_;
  std::vector<std::string> lines_;
  std::uint16_t last_error_ = 0;
  std::size_t top_ = 0;
  std::size_t left_ = 0;
  std::size_t widest_ = 0;
  BrowseStatusProc status_;
};

// The toolkit's status line: the file's name, the line at the top and the number of lines.
void BROWSESTATUS(BROWSER& browser);

}  // namespace tk
