#pragma once
// The questions the benchmarks work on, and the plain ways of writing and reading their bytes.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "check/question_drawing.h"
#include "question/items.h"

namespace bench {

inline constexpr std::size_t kLargeQuestion = 100'000;
inline constexpr std::size_t kManyVariables = 10'000;

// Variables, wrong answers and question text in turn, then one answer at the end; each string
// 255 characters long.
question::ItemList long_items(std::size_t count);
// `count` integer and real variables in turn, with names and formulas as teachers write them,
// then one answer; every variable asks for the width of its text form.
question::ItemList number_variables(std::size_t count);

// Nine apples questions, each of other prices, with a wrong answer and its remark: a test of as
// many questions as binder binds.
std::vector<question::ItemList> nine_apples_questions();
// The nine apples questions saved as the library files Q1.LIB to Q9.LIB in the current
// directory, whose names it returns in turn; none when one could not be written.
std::vector<std::string> store_nine_apples_questions();

// The plain way of checking a test's questions: quill --check of each library file, one after
// the other, drawn as `settings` say. False when one was not clean; `why` then says why, unless
// it says something already.
bool check_each_file(const std::vector<std::string>& files, const check::DrawSettings& settings, std::string& why);

// The bytes of a file; empty when it cannot be read.
std::string file_bytes(const std::filesystem::path& p);

// The plain way of replacing a file so that a crash leaves the old or the new one: stdio into a
// new file beside it, flushed to the disk, renamed over it, the directory flushed too. The
// program's Save and Write replace their files in the same way.
void write_plainly(const std::filesystem::path& target, std::string_view bytes);
// The library file's bytes written field by field through stdio, in the same way.
void write_items_plainly(const std::filesystem::path& target, const question::ItemList& items);
// The items of a library file read field by field through stdio.
std::vector<question::OPLINES> read_items_plainly(const std::filesystem::path& source);

}  // namespace bench
