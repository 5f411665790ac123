/*
 * Copies the prototype unit line by line into a staged file beside its final path, with each line
 * rewritten for one question. On the way it gathers the include directives of the unit already
 * standing at that path and of the new one, which saved_values.cpp later compares. A failure to
 * create, write or finish the file comes back in the returned record's error.
 */
#include "builder/question_units.h"

#include <system_error>

#include "builder/unit_rewriting.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/staged_file.h"
#include "toolkit/system/string_array.h"
#include "toolkit/system/string_helpers.h"

namespace KUTEST {
namespace {

// An include directive, as the compiler reads one whatever the case.
bool is_include_line(const std::string& line) { return tk::STUPCASE(tk::TRIMSPACES(line).substr(0, 4)) == "{$I "; }

// The include directives among the lines of a unit.
std::vector<std::string> include_lines(const tk::STRINGARRAY& lines) {
  std::vector<std::string> found;
  for (std::size_t i = 1; i <= lines.NUMSTRINGS(); ++i)
    if (is_include_line(lines.GETSTRING(i))) found.push_back(lines.GETSTRING(i));
  return found;
}

}  // namespace

std::string unit_name(int question) { return "Q" + std::to_string(question) + "OVR.PAS"; }

StagedUnit write_question_unit(const std::string& OVR_PATH, const tk::STRINGARRAY& TEXT_LINES,
                               const std::string& T_Q_NUMBER, const std::function<std::string()>& include_file) {
  StagedUnit unit{OVR_PATH, std::make_unique<tk::StagedFile>(OVR_PATH), {}};
  UnitWritten& written = unit.written;
  std::uint16_t status = 0;
  // A unit that was read but holds no include directive gives an empty list, not none:
  // stale_because takes only none for a new unit.
  if (tk::name_use(OVR_PATH).taken())
    if (const auto before = tk::STRINGARRAY::READTEXT(OVR_PATH, status))
      written.includes_before = include_lines(*before);
  tk::StagedFile& OUTFILE = *unit.OUTFILE;
  if ((written.error = OUTFILE.create())) {
    written.created = false;
    return unit;
  }
  // Keeps each name as it hands it on, so include_files gets one entry for each line that asks for
  // a name, repeats included.
  const auto chosen = [&] { return written.include_files.emplace_back(include_file()); };
  for (std::size_t i = 1; i <= TEXT_LINES.NUMSTRINGS(); ++i) {
    const std::string S_TEMP = rewrite_line(TEXT_LINES.GETSTRING(i), T_Q_NUMBER, chosen);
    // Tests the rewritten line, so what is recorded is the text that goes into the new unit,
    // comparable with what is_include_line picked from the old one.
    if (is_include_line(S_TEMP)) written.includes.push_back(S_TEMP);
    // Leaves before finish(), with error set and the include lists cut short at the failing line.
    if ((written.error = OUTFILE.write(S_TEMP + "\r\n"))) return unit;
  }
  written.error = OUTFILE.finish();
  return unit;
}

std::string unit_failure(const std::string& OVR_PATH, const std::error_code& error) {
  return OVR_PATH + ": " + error.message() + "; no unit was replaced";
}

}  // namespace KUTEST
