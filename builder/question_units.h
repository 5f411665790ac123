#pragma once
// One question unit: the prototype unit copied line by line into "Q" + n + "OVR.PAS", with the
// include file chosen for question n.

#include <functional>
#include <string>
#include <system_error>

#include "builder/run_state.h"
#include "toolkit/system/string_array.h"

namespace KUTEST {

void GENERATE_QUESTION_UNIT(RunState& run, int question);

// How writing a unit ended: `created` false when the file could not be made at all, otherwise
// `error` is the first failure to write or put it in place (none for a unit that is complete).
struct UNIT_WRITTEN {
  bool created = true;
  std::error_code error;
};

// Writes `OVR_PATH`, the prototype's lines rewritten for question `T_Q_NUMBER`; each line naming
// the default question file takes the name `include_file` gives.
UNIT_WRITTEN WRITE_QUESTION_UNIT(const std::string& OVR_PATH, const tk::STRINGARRAY& TEXT_LINES,
                                 const std::string& T_Q_NUMBER, const std::function<std::string()>& include_file);

}  // namespace KUTEST
