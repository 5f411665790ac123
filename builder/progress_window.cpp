/*
 * Opens the bordered progress window and writes lines through the toolkit's current window, so
 * callers need not pass the window along.
 */
#include "builder/progress_window.h"

#include <algorithm>
#include <string_view>

#include "check/check_report.h"

#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/crt.h"
#include "toolkit/frame.h"

namespace KUTEST {

std::unique_ptr<tk::RAWWINDOW> open_progress_window() {
  auto W =
      std::make_unique<tk::RAWWINDOW>(2, 10, 60, 24, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR | tk::WALTFRAME);
  W->frame().SETFRAMETYPE(tk::SGLWINDOWFRAME);
  W->DRAW();
  return W;
}

void report_progress(const std::string& line) {
  tk::WRITELN(line);
  tk::present();
}

void report_progress_lines(const std::string& lines) {
  const tk::RAWWINDOW* W = tk::current_window();
  const std::string wrapped = W ? check::wrapped_report(lines, static_cast<std::size_t>(W->WIDTH())) : lines;
  for (std::size_t start = 0; start < wrapped.size();) {
    // A last piece without LF ends at the text's size. For "a\nb" the pieces are 0 to 1 and 2 to
    // 3; start is then 4 and the loop ends. Empty text writes no line.
    const std::size_t end = std::min(wrapped.find('\n', start), wrapped.size());
    tk::WRITELN(std::string_view(wrapped).substr(start, end - start));
    start = end + 1;
  }
  tk::present();
}

}  // namespace KUTEST
