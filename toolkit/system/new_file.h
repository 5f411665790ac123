#pragma once
// Writing a new file whole: nobody ever reads half of it, and nothing that stands at its name is
// ever replaced.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "toolkit/system/staged_file.h"

namespace tk {

// Writes `bytes` as the new file `path` with exactly `mode` (the umask does not narrow it): staged
// beside it (StagedFile) and given the name only once it is whole and, unless `sync` says it need
// not be, on the disk, and only while the name is free. What stands at the name, a link included,
// is kept ("File exists"). The system's reason on failure, and then nothing of the file is left.
std::error_code write_new_file(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                               StagedFile::Sync sync = StagedFile::Sync::to_disk);
// The same of the plain name `name` in the directory that `directory` holds open.
std::error_code write_new_file(int directory, const std::string& name, std::string_view bytes, mode_t mode,
                               StagedFile::Sync sync);

}  // namespace tk
