#pragma once
// Opening a file to read it. Only regular files are read: a FIFO would wait for a writer, a
// socket or a device such as /dev/zero may never end, and none of them holds what the programs
// keep in files. The open itself never waits.

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace tk {

// The reason given for a name that stands for something other than a regular file or a directory.
std::error_code not_a_regular_file();
// The reason given for a symbolic link that leads nowhere, where one is refused.
std::error_code link_to_nothing();

// Opens `path` (followed through links) with `access` (O_RDONLY or O_RDWR) and returns the open
// descriptor, in blocking mode; -1 with `ec` set when it cannot be opened or is no regular file
// (a directory gives "Is a directory").
int open_regular_file(const std::string& path, int access, std::error_code& ec);

// The whole of the regular file `path`; empty with `ec` set when it cannot be opened or read, or
// holds more than `limit` bytes ("File too large").
std::string read_regular_file(const std::string& path, std::error_code& ec,
                              std::size_t limit = std::numeric_limits<std::size_t>::max());
// The same where the reason does not matter: none when it cannot be read or is too large.
std::optional<std::string> read_regular_file(const std::string& path, std::size_t limit);
// The same of the plain name `name` in the directory that `directory` holds open; a link at the
// name is not followed.
std::optional<std::string> read_regular_file(int directory, const std::string& name, std::size_t limit);

}  // namespace tk
