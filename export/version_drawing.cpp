#include "export/version_drawing.h"

#include <algorithm>

#include "export/drawn_bank.h"

namespace exporting {
namespace {

// How many more draws to make: as many as the versions still missing would take at the rate of
// good draws so far, and a quarter more, so that one more drawing is mostly enough (each one
// compiles the question anew); never more than the budget left or than one drawing takes.
std::size_t next_drawing(std::size_t missing, std::size_t good, std::size_t made, std::size_t budget) {
  const std::size_t expected = good == 0 ? budget : (missing * made + good - 1) / good;
  return std::min({expected + expected / 4 + 1, budget, check::kMaxDraws});
}

}  // namespace

VersionDraws draw_versions(const question::ItemList& items, const check::DrawSettings& settings,
                           const exporting::DrawFunction& draw, bool choices) {
  const std::size_t versions = settings.draws;
  VersionDraws drawn{draw(items, settings), {}};
  check::DrawOutcome& outcome = drawn.outcome;
  if (outcome.status != check::DrawStatus::ran) return drawn;
  const std::size_t most = kDrawsPerVersion * versions;
  // How many draws the last drawing was asked for and made.
  std::size_t asked = versions;
  std::size_t last = outcome.instances.size();
  auto good = static_cast<std::size_t>(std::ranges::count_if(outcome.instances, [&](const check::DrawnInstance& d) {
    return !left_out_draw(items, d, choices);
  }));
  while (good < versions) {
    const std::size_t made = outcome.instances.size();
    // A drawing that made fewer draws than asked for was stopped: another would be too.
    if (last < asked || made >= most) break;
    asked = next_drawing(versions - good, good, made, most - made);
    check::DrawSettings again = settings;
    again.draws = asked;
    // Seeds count on modulo 2^32, as within one drawing.
    again.seed = static_cast<std::uint32_t>(outcome.seed + made);
    check::DrawOutcome more = draw(items, again);
    if (more.status == check::DrawStatus::interrupted) {
      // A signal ends the export: nothing drawn stands.
      outcome.status = check::DrawStatus::interrupted;
      outcome.signal = more.signal;
      break;
    }
    if (more.status != check::DrawStatus::ran) {
      drawn.stopped = more.message;
      break;
    }
    last = more.instances.size();
    outcome.draws += more.draws;
    outcome.not_run += more.not_run;
    outcome.left_processes = outcome.left_processes || more.left_processes;
    for (check::DrawnInstance& instance : more.instances) {
      instance.draw += made;
      if (!left_out_draw(items, instance, choices)) ++good;
      outcome.instances.push_back(std::move(instance));
    }
  }
  return drawn;
}

}  // namespace exporting
