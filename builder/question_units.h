#pragma once
// One question unit: the prototype unit copied line by line into "Q" + n + "OVR.PAS", with the
// include file chosen for question n.

#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "builder/run_state.h"
#include "toolkit/system/string_array.h"

namespace KUTEST {

// How writing a unit ended: `created` false when the file could not be made at all, otherwise
// `error` is the first failure to write or put it in place (none for a unit that is complete).
// A complete unit tells what it includes, and what the unit it replaced did.
struct UNIT_WRITTEN {
  bool created = true;
  std::error_code error;
  // The include lines of the unit that stood at the name before; none when there was none (or
  // it could not be read).
  std::optional<std::vector<std::string>> includes_before;
  std::vector<std::string> includes;
  // The files given for the lines that name the default question file.
  std::vector<std::string> include_files;
};

// Writes question n's unit after the teacher has chosen its prototype and include file; the program
// ends when that fails.
UNIT_WRITTEN GENERATE_QUESTION_UNIT(RunState& run, int question);

// Writes `OVR_PATH`, the prototype's lines rewritten for question `T_Q_NUMBER`; each line naming
// the default question file takes the name `include_file` gives.
UNIT_WRITTEN WRITE_QUESTION_UNIT(const std::string& OVR_PATH, const tk::STRINGARRAY& TEXT_LINES,
                                 const std::string& T_Q_NUMBER, const std::function<std::string()>& include_file);

}  // namespace KUTEST
