#include "dialogs/popups.h"

#include <algorithm>
#include <optional>

#include "dialogs/main_colors.h"
#include "dialogs/settings.h"
#include "toolkit/command.h"
#include "toolkit/crt.h"
#include "toolkit/line_editor.h"
#include "toolkit/system/string_helpers.h"
#include "toolkit/window.h"

namespace KUUTILS {
namespace {

// Its length is the 18 that SHOWPOPUPTEXT counts when it tests whether the suffix fits, so the two
// must change together.
const std::string kPressAnyKey = ". Press any key...";
const std::string EMINSUFFICIENTMEMORY = "Insufficient memory";

// Holds a window only while a popup is open; opening another replaces the one it holds.
std::optional<tk::RAWWINDOW> POPUPWINDOW;

bool OPENPOPUPWINDOW(const std::string& HEADER) {
  const tk::Rect& b = settings().band;
  POPUPWINDOW.emplace(b.x1, b.y1, b.x2, b.y2, MAINCOLORS, tk::WBORDERED | tk::WCLEAR);
  // Emptied again on failure, so that a held window is one that was set up without error.
  if (POPUPWINDOW->RAWERROR() != 0) {
    POPUPWINDOW.reset();
    return false;
  }
  if (!HEADER.empty()) {
    std::string framed;
    framed.reserve(HEADER.size() + 2);
    ((framed += ' ') += HEADER) += ' ';
    POPUPWINDOW->WFRAME.ADDHEADER(std::move(framed), tk::HETC);
  }
  POPUPWINDOW->DRAW();
  return true;
}

// Needs an open window, as it dereferences POPUPWINDOW without a test; callers check first.
void CLOSEPOPUPWINDOW() {
  POPUPWINDOW->ERASE();
  POPUPWINDOW.reset();
}

// Closes the band however the routine that opened it is left, an ending program included.
struct OPENBAND {
  OPENBAND() = default;
  OPENBAND(const OPENBAND&) = delete;
  OPENBAND& operator=(const OPENBAND&) = delete;
  ~OPENBAND() {
    if (POPUPWINDOW) CLOSEPOPUPWINDOW();
  }
};

std::uint8_t POPUPTEXTATTR() { return tk::COLORMONO(MAINCOLORS.TEXTCOLOR, MAINCOLORS.TEXTMONO); }

void SHOWPOPUPTEXT(const std::string& HEADER, std::string MSG, bool BEEP) {
  // Measured, like the band, against the screen it was laid out on, so that a wide terminal does
  // not push the suffix past the band's edge.
  if (static_cast<int>(MSG.size()) + 18 <= tk::kDosScreen.width - 6) MSG += kPressAnyKey;
  if (!OPENPOPUPWINDOW(HEADER)) {
    tk::RINGBELL();
    return;
  }
  const OPENBAND band;
  const bool mouse_was_shown = tk::HIDEMOUSEPRIM();
  const int len = static_cast<int>(MSG.size());
  const int col = std::max((POPUPWINDOW->WIDTH() - len) / 2 + 1, 1);
  POPUPWINDOW->WFASTWRITE(MSG, 1, col, POPUPTEXTATTR());
  tk::SHOWMOUSEPRIM(mouse_was_shown);
  if (BEEP) tk::RINGBELL();
  POPUPWINDOW->GOTOXY(std::min(col + len, POPUPWINDOW->WIDTH()), 1);
  // Any key or button ends the wait, unknown keys too; the wheel, which only scrolls, does not.
  while (tk::is_mouse_wheel(tk::SIMPEDITCOMMANDS.CPGETKEY().key)) continue;
}

// What a full field says of a character it refuses.
std::string full_field_text(int max_len) {
  return "This field holds " + std::to_string(max_len) + (max_len == 1 ? " character" : " characters");
}

}  // namespace

void POPUPERRORMESSAGE(const std::string& MSG) { SHOWPOPUPTEXT("Error", MSG, true); }

void INSUFFICIENTMEMORY() { POPUPERRORMESSAGE(EMINSUFFICIENTMEMORY); }

void POPUPMESSAGE(const std::string& HEADER, const std::string& MSG) { SHOWPOPUPTEXT(HEADER, MSG, false); }

bool POPUPGETSTRING(const std::string& HEADER, const std::string& PROMPT, bool FORCEUPPER, bool TRIMBLANKS,
                    int MAXLEN, std::string& S) {
  std::string prompt = PROMPT.empty() ? PROMPT : " " + PROMPT;
  const int width = field_width(static_cast<int>(prompt.size()), MAXLEN);
  if (!OPENPOPUPWINDOW(HEADER)) {
    tk::RINGBELL();
    return false;
  }
  const OPENBAND band;
  // A prompt too long for the band gives up its end to a fitted field; a field of fixed width runs
  // past the band instead.
  const int room = POPUPWINDOW->WIDTH() - std::min(width, POPUPWINDOW->WIDTH());
  if (!settings().fixed_field_width && static_cast<int>(prompt.size()) > room)
    prompt.resize(static_cast<std::size_t>(room));
  tk::SIMPLELINEEDITOR editor(MAINCOLORS);
  editor.SEOPTIONSON(tk::SEWINDOWRELATIVE);
  editor.SEOPTIONSOFF(tk::SEMAPCTRLS);
  FORCEUPPER ? editor.SEOPTIONSON(tk::SEFORCEUPPER) : editor.SEOPTIONSOFF(tk::SEFORCEUPPER);
  TRIMBLANKS ? editor.SEOPTIONSON(tk::SETRIMBLANKS) : editor.SEOPTIONSOFF(tk::SETRIMBLANKS);
  if (const std::optional<DialogSettings::FieldNote>& note = settings().full_field_note)
    editor.on_full([note = *note](int max_len) {
      tk::show_until_key(std::min(note.row, tk::SCREENHEIGHT()), " " + full_field_text(max_len),
                         tk::COLORMONO(note.color, note.mono));
    });
  editor.READSTRING(prompt, 1, 1, MAXLEN, width, S);
  return editor.GETLASTCOMMAND() != tk::CCQUIT;
}

bool POPUPYESNO(const std::string& HEADER, const std::string& PROMPT, char DEFAULTANSWER, bool& ESCAPED) {
  bool result = false;
  // Set before the window opens, so that a popup that cannot be shown counts as escaped; cleared
  // once the question is on screen.
  ESCAPED = true;
  if (!OPENPOPUPWINDOW(HEADER)) {
    tk::RINGBELL();
    return false;
  }
  const OPENBAND band;
  const char answer = tk::UPCASE(DEFAULTANSWER);
  const std::string line = " " + PROMPT + " [" + answer + "] ";
  const bool mouse_was_shown = tk::HIDEMOUSEPRIM();
  POPUPWINDOW->WFASTWRITE(line, 1, 1, POPUPTEXTATTR());
  tk::SHOWMOUSEPRIM(mouse_was_shown);
  POPUPWINDOW->GOTOXY(std::min(static_cast<int>(line.size()) + 1, POPUPWINDOW->WIDTH()), 1);
  ESCAPED = false;
  for (bool done = false; !done;) {
    const tk::KeyEvent k = tk::SIMPEDITCOMMANDS.CPGETKEY();
    const char c = tk::UPCASE(static_cast<char>(tk::key_char(k.key)));
    // Assumes the key ends the question; the last branch takes that back for keys that mean
    // nothing here.
    done = true;
    if (c == 13 || k.key == tk::MOUSELFT) {
      // Enter or the left button takes the default, which means yes only when that letter is
      // YESCHAR.
      result = answer == YESCHAR;
    } else if (c == 27 || k.key == tk::MOUSERT) {
      ESCAPED = true;
    } else if (c == YESCHAR) {
      result = true;
    } else if (c != NOCHAR) {
      done = false;
    }
  }
  return result;
}

// A header is framed by a blank on each side; a yes/no prompt has a blank before it and the
// default answer after it.
std::size_t header_room() { return static_cast<std::size_t>(settings().band.width()) - 2; }
// The six are the leading blank, the blank and bracket before the answer, its letter, and the
// bracket and blank after it.
std::size_t yes_no_prompt_room() { return static_cast<std::size_t>(settings().band.width()) - 6; }

bool CONFIRMACTION(const std::string& HEADER) {
  bool escaped = false;
  const bool yes = POPUPYESNO(HEADER, "Are you sure?", 'N', escaped);
  // Enter alone declines, as the default is N, and so does a popup that could not open.
  return yes && !escaped;
}

POPUPNOTICE::POPUPNOTICE(const std::string& HEADER, const std::string& MSG) {
  if (!OPENPOPUPWINDOW(HEADER)) return;
  const int len = static_cast<int>(MSG.size());
  POPUPWINDOW->WFASTWRITE(MSG, 1, std::max((POPUPWINDOW->WIDTH() - len) / 2 + 1, 1), POPUPTEXTATTR());
  // No key is awaited here, so the notice is put on the screen explicitly before the caller goes
  // on.
  tk::present();
}

POPUPNOTICE::~POPUPNOTICE() {
  // The window may be absent, either because it never opened or because a later popup took it over
  // and closed it.
  if (POPUPWINDOW) CLOSEPOPUPWINDOW();
}

}  // namespace KUUTILS
