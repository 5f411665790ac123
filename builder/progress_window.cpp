#include "builder/progress_window.h"

#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/crt.h"
#include "toolkit/frame.h"

namespace KUTEST {

std::unique_ptr<tk::RAWWINDOW> open_progress_window() {
  auto W = std::make_unique<tk::RAWWINDOW>(2, 10, 60, 24, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR | tk::WALTFRAME);
  W->frame().SETFRAMETYPE(tk::SGLWINDOWFRAME);
  W->DRAW();
  return W;
}

void report_progress(const std::string& line) {
  tk::WRITELN(line);
  tk::present();
}

}  // namespace KUTEST
