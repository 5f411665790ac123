#pragma once
// The popup dialogs both programs show every message, question and one-line entry through. Each
// opens the one popup band over the screen, waits for the user and puts the screen back.

#include <string>

namespace KUUTILS {

inline constexpr char YESCHAR = 'Y';
inline constexpr char NOCHAR = 'N';

void POPUPERRORMESSAGE(const std::string& MSG);
void INSUFFICIENTMEMORY();
void POPUPMESSAGE(const std::string& HEADER, const std::string& MSG);
// True unless the user quit with Esc; `S` comes in as the initial text and goes out edited.
bool POPUPGETSTRING(const std::string& HEADER, const std::string& PROMPT, bool FORCEUPPER, bool TRIMBLANKS,
                    int MAXLEN, std::string& S);
// The answer; `ESCAPED` says the user escaped instead of answering.
bool POPUPYESNO(const std::string& HEADER, const std::string& PROMPT, char DEFAULTANSWER, bool& ESCAPED);
// True only for a yes that was not escaped; Enter means no.
bool CONFIRMACTION(const std::string& HEADER);

// A message that stands in the popup band, on the terminal at once, while work goes on, and is
// taken away when the object goes; no key is awaited.
class POPUPNOTICE {
 public:
  POPUPNOTICE(const std::string& HEADER, const std::string& MSG);
  ~POPUPNOTICE();
  POPUPNOTICE(const POPUPNOTICE&) = delete;
  POPUPNOTICE& operator=(const POPUPNOTICE&) = delete;
};

}  // namespace KUUTILS
