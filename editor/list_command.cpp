// The List command: writes every item into DR.TMP in the current directory and shows that file
// in the browser; the teacher may keep it to print later. A listing that cannot be written or
// erased is reported, and the question stays as it was.

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "dialogs/file_messages.h"
#include "dialogs/popups.h"
#include "editor/browsing.h"
#include "editor/commands.h"
#include "toolkit/browser.h"
#include "toolkit/colors.h"
#include "toolkit/crt.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/program_exit.h"
#include "toolkit/system/staged_file.h"
#include "toolkit/system/string_helpers.h"

namespace KUPROCS {
namespace {

const std::string kListingFile = "DR.TMP";

// Three lines an item: its kind, LINE and LINE_2, each ended by CR LF.
std::string listing_text(const question::ItemList& items) {
  std::string text;
  for (const question::OPLINES& item : items) {
    text += item.KIND;
    text += "\r\n" + item.LINE + "\r\n" + item.LINE_2 + "\r\n";
  }
  return text;
}

// The listing takes an old one's place only once it is complete, so a failure leaves no part of
// a listing behind. An old listing is erased, never written into: a link named DR.TMP is
// replaced by the new file, and a write-protected DR.TMP is kept.
std::error_code write_listing(const question::ItemList& items) {
  tk::StagedFile file(kListingFile, tk::StagedFile::Links::replace);
  std::error_code ec = file.create();
  if (!ec) ec = file.write(listing_text(items));
  if (!ec) ec = file.commit();
  return ec;
}

// Names the listing by its full path, or by its name alone in a current directory that has been
// removed, which the system can no longer name.
void report(const std::string& action, const std::error_code& ec) {
  std::error_code unnamed;
  const std::filesystem::path here = std::filesystem::current_path(unnamed);
  const std::string path = unnamed ? kListingFile : tk::ADDBACKSLASH(here.string()) + kListingFile;
  KUUTILS::POPUPERRORMESSAGE(KUUTILS::file_failure_message(action, path, ec));
}

}  // namespace

void list_items(question::QuestionDocument& document) {
  if (document.ZELLINES.empty()) return;
  tk::CLRSCR();
  if (const std::error_code ec = write_listing(document.ZELLINES)) {
    report("Cannot write", ec);
    return;
  }
  {
    tk::BROWSER B(4, 3, tk::SCREENWIDTH() - 1, tk::SCREENHEIGHT() - 1, tk::DEFAULTCOLORSET,
                  tk::DEFWINDOWOPTIONS | tk::WBORDERED);
    if (B.RAWERROR() != 0) {
      document.CLEAN_UP();
      KUUTILS::POPUPERRORMESSAGE("Unknown error in Browser" + tk::LONG2STR(B.RAWERROR()));
      tk::end_program(0);
    }
    B.OPENFILE(kListingFile);
    const std::uint16_t STATUS = B.GETLASTERROR();
    if (STATUS != 0) tk::end_program(0, "Failed to load file. Status = " + tk::LONG2STR(STATUS));
    browse(B);
  }
  tk::CLRSCR();
  bool ESCAPED = false;
  if (KUUTILS::POPUPYESNO("You can print DR.TMP (later)", "Erase Temporary File?", 'Y', ESCAPED)) {
    // A listing someone else has removed meanwhile is no failure.
    const std::error_code ec = tk::erase_file(kListingFile);
    if (ec && ec != std::errc::no_such_file_or_directory) report("Cannot erase", ec);
  }
}

}  // namespace KUPROCS
