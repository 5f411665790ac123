#pragma once
// Drawing a question as the test program would for many students: its include text compiled
// with Free Pascal inside the check harness and run for a number of draws, each from a seed of
// its own, in a private temporary directory. The teacher's files (.SAV, .IN1, DR.TMP, anything
// in the current directory) are never read, written or erased.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/draw_limits.h"
#include "check/drawn_instance.h"
#include "question/items.h"

namespace check {

// How many draws a check makes unless told otherwise.
inline constexpr std::size_t kDefaultDraws = 1000;

// The largest number of draws a check or an export takes.
inline constexpr std::size_t kMaxDraws = 100'000;

enum class DrawStatus {
  ran,               // the draws ran (some may have failed, some may not have run)
  no_compiler,       // Free Pascal is not installed
  does_not_compile,  // the question's text has an error
  harness_failure,   // the check itself could not run
  interrupted,       // a signal that ends the program came (tk::ending_signals)
};

struct DrawSettings {
  // At least 1.
  std::size_t draws = kDefaultDraws;
  // The seed of the first draw; none: a seed of the draws' own choosing, which the outcome reports.
  std::optional<std::uint32_t> seed;
  // A draw that runs longer fails.
  std::chrono::milliseconds draw_time = kDefaultDrawTime;
  // The bytes of .SAV files, such as the values a student's test was given: when there are any,
  // draw d takes its values from the d-th, as a test taken again does, and there are as many
  // draws as files (`draws` and the seed then change nothing but Random's start).
  std::vector<std::string> saved_files;
  // Asked now and then while the draws run; true stops them where they are.
  std::function<bool()> should_stop;
};

struct DrawOutcome {
  DrawStatus status = DrawStatus::harness_failure;
  // What went wrong when the draws did not run; for does_not_compile the compiler's first error.
  std::string message;
  // Where the compiler's first error is: the line of the include text (0: not known) and the
  // item it belongs to (0: none).
  std::size_t error_line = 0;
  std::size_t error_item = 0;
  // The seed of the first draw; draw d starts from seed + d - 1 (modulo 2^32).
  std::uint32_t seed = 0;
  // The draws asked for, and the time each had.
  std::size_t draws = 0;
  std::chrono::milliseconds draw_time = kDefaultDrawTime;
  // The question has no answer item, so its text sets no true answer.
  bool no_answer = false;
  // The draws made, from draw 1, in order: all that were asked for unless some were not run
  // after too many time-outs, or should_stop stopped them.
  std::vector<DrawnInstance> instances;
  std::size_t not_run = 0;
  bool stopped = false;
  // The question's Pascal left processes behind (where the system cannot refuse them), which were
  // ended; in which draw is not known.
  bool left_processes = false;
  // The signal, when interrupted.
  int signal = 0;
};

// The seed of the first draw: the settings', else a fresh one.
std::uint32_t first_seed(const DrawSettings& settings);

// The seeds of a run of several questions (a test checked or exported at once, binder's check):
// question q (from 0) of a run from seed S is drawn from S + q x kSeedsPerQuestion, modulo 2^32.
// The first draws as it would alone; each question has as many seeds as the most draws a drawing
// of one question makes, so that no two questions of a run of up to 4,294 share a seed, and a
// seed a report names draws that draw again with its question alone.
inline constexpr std::uint32_t kSeedsPerQuestion = 1'000'000;
std::uint32_t question_seed(std::uint32_t first, std::size_t question);

DrawOutcome draw_question(const question::ItemList& items, const DrawSettings& settings = {});

// Draws an include text as it stands, such as a .IN1 file a test includes, in place of the
// text Write would make of items. Its places are its lines: a failure's error_item, and an
// outcome's, is the line it is named by (0: none), and the draws' values are not named
// (`variables` stays empty).
DrawOutcome draw_include_text(std::string_view text, const DrawSettings& settings = {});

// How to get Free Pascal, for the messages that say it is missing.
inline constexpr const char* kInstallFreePascal = "sudo apt-get install fp-compiler fp-units-rtl";

}  // namespace check
