#pragma once
// The test program make builds: found as the program in the test's directory that make made or
// wrote anew (the kit's makefiles build STUDENT), so that binder can say how to start it.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace KUTEST {

// The files of a directory that can be run, each with the time it was last written.
using Programs = std::map<std::filesystem::path, std::filesystem::file_time_type>;
Programs programs_in(const std::filesystem::path& directory);

// Of the programs in `directory` now, the one written last among those that are new since
// `before` was taken or were written again since; none when there is none.
std::optional<std::filesystem::path> program_made(const std::filesystem::path& directory, const Programs& before);

// What binder says of the test program `program` (a full path) once make has built it.
std::string how_to_start(const std::filesystem::path& program);

}  // namespace KUTEST
