#pragma once
// What a draw of a question may take (memory, file size, time) and the words for a draw that
// failed without a run-time error to name it, as the report and the export say them.

#include <chrono>
#include <cstdint>
#include <string>

namespace check {

inline constexpr std::uint64_t kDrawMemoryLimit = std::uint64_t{1} << 30;
inline constexpr std::uint64_t kDrawFileSizeLimit = std::uint64_t{64} << 20;

inline constexpr std::chrono::milliseconds kDefaultDrawTime{2000};
inline constexpr std::chrono::milliseconds kShortestDrawTime{100};
inline constexpr std::chrono::milliseconds kLongestDrawTime{60'000};

// After this many draws over their time the rest are not run.
inline constexpr std::size_t kTimeOutsBeforeGivingUp = 3;

inline constexpr const char* kUsesTooMuchMemory = "uses more than 1 GiB of memory";
inline constexpr const char* kWritesTooMuch = "writes more than 64 MiB";
inline constexpr const char* kCallsHalt = "calls Halt";
// A draw that tried to start a process or another program, which the harness refuses.
inline constexpr const char* kStartsAProcess = "starts a process";
// The check's words for a question whose processes outlived the harness (where the system cannot
// refuse them, they are ended afterwards).
inline constexpr const char* kLeavesProcesses = "starts processes that do not end";
inline constexpr const char* kLeavesTextEmpty = "leaves the question text empty";
inline constexpr const char* kNeverSetsTheAnswer = "never sets the answer";

// "does not finish within 2 s"
std::string does_not_finish_within(std::chrono::milliseconds time);

// "is ended by signal 11 (Segmentation fault)"
std::string ended_by_signal(int signal);

// "k of N draws not run after 3 time-outs"
std::string draws_not_run(std::size_t not_run, std::size_t draws);

}  // namespace check
