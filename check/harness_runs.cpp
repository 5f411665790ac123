#include "check/harness_runs.h"

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

#include "check/draw_limits.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/regular_file.h"

namespace check {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kRecordsName = "RECORDS";
// The harness's exit statuses when it is called wrongly or cannot write its records; it then
// says why in a line of its own.
constexpr int kHarnessMisused = 2;
constexpr int kRecordsFailed = 3;
// Beyond the harness's own timer: a harness whose records do not grow for a draw's time and this
// much more is stuck where its timer cannot reach, and is ended.
constexpr milliseconds kStuckAfter{2000};
// CPU time beyond the draws' own, so that a harness whose parent is gone ends by itself.
constexpr std::chrono::seconds kCpuMargin{10};

// The line in which the harness says why it cannot go on; empty when there is none.
std::string harness_complaint(const std::string& output) {
  for (std::size_t start = 0; start < output.size();) {
    const std::size_t end = std::min(output.find('\n', start), output.size());
    const std::string line = output.substr(start, end - start);
    if (line.starts_with("qcheck: ") || line.starts_with("usage: qcheck")) return line;
    start = end + 1;
  }
  return {};
}

off_t size_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// Sees the harness's records grow; says when they have not grown for too long.
class StuckWatch {
 public:
  StuckWatch(std::string records, milliseconds draw_time)
      : records_(std::move(records)), limit_(draw_time + kStuckAfter), since_(Clock::now()) {}
  bool stuck() {
    const off_t size = size_of(records_);
    const auto now = Clock::now();
    if (size != size_) {
      size_ = size;
      since_ = now;
    }
    return now - since_ > limit_;
  }

 private:
  std::string records_;
  milliseconds limit_;
  Clock::time_point since_;
  off_t size_ = -1;
};

class Runs {
 public:
  explicit Runs(const HarnessRunSettings& settings) : s_(settings), records_(settings.directory + "/" + kRecordsName) {}

  HarnessRuns run() {
    while (next_ <= s_.draws && time_outs_ < kTimeOutsBeforeGivingUp && !out_.failure && !out_.stopped &&
           out_.interrupted == 0 && !gave_up_)
      run_once();
    if (time_outs_ >= kTimeOutsBeforeGivingUp) out_.not_run = s_.draws - out_.draws.size();
    std::remove(records_.c_str());
    return std::move(out_);
  }

 private:
  // One run of the harness, from the next draw to the last or to where it ends.
  void run_once() {
    std::remove(records_.c_str());
    bool stuck = false;
    StuckWatch watch(records_, s_.draw_time);
    tk::ChildOptions options;
    options.directory = s_.directory;
    const std::size_t left = s_.draws - next_ + 1;
    options.limits.address_space_bytes = kDrawMemoryLimit;
    options.limits.file_size_bytes = kDrawFileSizeLimit;
    options.limits.cpu_seconds = static_cast<std::uint64_t>(
        (std::chrono::ceil<std::chrono::seconds>(s_.draw_time * static_cast<long long>(left)) + kCpuMargin).count());
    options.should_stop = [&] {
      if (s_.should_stop && s_.should_stop()) {
        out_.stopped = true;
        return true;
      }
      return stuck = watch.stuck();
    };
    std::vector<std::string> arguments = {std::to_string(s_.draws), std::to_string(s_.seed), kRecordsName,
                                          std::to_string(next_), std::to_string(s_.draw_time.count())};
    if (!s_.saved_files.empty()) arguments.push_back(s_.saved_files);
    const tk::ChildResult ran = tk::run_child(s_.program, arguments, options);
    if (ran.start_error) {
      out_.failure = tk::failure_message(ran, "the check program");
      return;
    }
    out_.left_processes = out_.left_processes || ran.left_processes;
    std::optional<HarnessRecords> records =
        read_harness_records(tk::read_regular_file(records_, kDrawFileSizeLimit).value_or(""), next_);
    // A copy of the harness that the question started wrote records of its own among them: no draw
    // of the run can be told, and the draws stop at the ones before it.
    if (!records && ran.left_processes) {
      gave_up_ = true;
      return;
    }
    if (!records) {
      out_.failure = "the check program's records cannot be read";
      return;
    }
    for (HarnessDraw& draw : records->draws) take(std::move(draw));
    if (ran.interrupted != 0) {
      out_.interrupted = ran.interrupted;
      return;
    }
    if (out_.stopped || records->end != RecordsEnd::cut || next_ > s_.draws || time_outs_ >= kTimeOutsBeforeGivingUp)
      return;
    const std::string complaint = harness_complaint(ran.output);
    if ((ran.exit_status == kHarnessMisused || ran.exit_status == kRecordsFailed) && !complaint.empty()) {
      out_.failure = "the check program failed: " + complaint;
      return;
    }
    // The harness was ended in the draw after its last record.
    HarnessDraw ended;
    ended.instance.draw = next_;
    ended.instance.seed = static_cast<std::uint32_t>(s_.seed + next_ - 1);
    ended.instance.failed = true;
    ended.instance.error = ending_reason(ran, stuck);
    if (stuck || ran.signal == SIGXCPU) ++time_outs_;
    out_.draws.push_back(std::move(ended));
    ++next_;
  }

  // Why the harness ended in a draw without recording it.
  std::string ending_reason(const tk::ChildResult& ran, bool stuck) const {
    if (ran.left_processes) return kLeavesProcesses;
    if (stuck || ran.signal == SIGXCPU) return does_not_finish_within(s_.draw_time);
    if (ran.signal == SIGXFSZ) return kWritesTooMuch;
    if (ran.signal != 0) return ended_by_signal(ran.signal);
    // Halt with every status ends the harness before its mark, Halt(0) too.
    return kCallsHalt;
  }

  // A draw the harness recorded, its limits named in words.
  void take(HarnessDraw draw) {
    DrawnInstance& d = draw.instance;
    if (draw.halted) d.error = kCallsHalt;
    if (d.error_class == "EDrawTimeOut") {
      d.error = does_not_finish_within(s_.draw_time);
      d.error_class.clear();
      ++time_outs_;
    } else if (d.error_class == "EOutOfMemory") {
      d.error = kUsesTooMuchMemory;
      d.error_class.clear();
    } else if (d.error_class == "EStartsProcess") {
      d.error = kStartsAProcess;
      d.error_class.clear();
    }
    out_.draws.push_back(std::move(draw));
    ++next_;
  }

  const HarnessRunSettings& s_;
  std::string records_;
  std::size_t next_ = 1;
  std::size_t time_outs_ = 0;
  bool gave_up_ = false;
  HarnessRuns out_;
};

}  // namespace

HarnessRuns run_harness(const HarnessRunSettings& settings) { return Runs(settings).run(); }

}  // namespace check
