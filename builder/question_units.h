#pragma once
// One question unit: the prototype unit copied line by line into "Q" + n + "OVR.PAS", with the
// include file chosen for question n. A unit is written beside its place and takes it only with
// the test's other units (builder/test_units.h).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "toolkit/system/staged_file.h"
#include "toolkit/system/string_array.h"

namespace KUTEST {

// How writing a unit ended: `created` false when the file could not be made at all, `error`
// then why; otherwise `error` is the first failure to write it whole (none for a unit that is
// complete). A complete unit tells what it includes, and what the unit it is to replace does.
struct UnitWritten {
  bool created = true;
  std::error_code error;
  // The include lines of the unit that stood at the name before; none when there was none (or
  // it could not be read).
  std::optional<std::vector<std::string>> includes_before;
  std::vector<std::string> includes;
  // The files given for the lines that name the default question file.
  std::vector<std::string> include_files;
};

// A unit written whole, flushed to the disk, in a file beside its place `OVR_PATH`; the file is
// removed unless the unit is put in place.
struct StagedUnit {
  std::string OVR_PATH;
  std::unique_ptr<tk::StagedFile> OUTFILE;
  UnitWritten written;
};

// Question n's unit: "Q" + n + "OVR.PAS".
std::string unit_name(int question);

// Writes beside `OVR_PATH` the prototype's lines rewritten for question `T_Q_NUMBER`; each line
// naming the default question file takes the name `include_file` gives.
StagedUnit write_question_unit(const std::string& OVR_PATH, const tk::STRINGARRAY& TEXT_LINES,
                               const std::string& T_Q_NUMBER, const std::function<std::string()>& include_file);

// The line binder ends with when a unit could not be written: it names the unit and the reason,
// and says that no unit was replaced.
std::string unit_failure(const std::string& OVR_PATH, const std::error_code& error);

}  // namespace KUTEST
