#pragma once
// Writing a program's output to a file named on its command line, as a shell's > would, but
// never half a file: a regular file, or a new one, is staged and takes the name only once it is
// complete; a FIFO or a device holds no file to replace and is opened and written through; a
// symbolic link that leads nowhere is refused, since it is not clear what it should become.

#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

namespace tk {

// Writes every byte to an open descriptor, again after an interruption; the system's reason
// when a write fails.
std::error_code write_all(int fd, std::string_view bytes);

// Writes `bytes` to `out` and flushes it. A stream keeps no reason of its own: when it fails, the
// reason is the system's that the failing write left, else "cannot be written".
std::error_code write_to_stream(std::ostream& out, std::string_view bytes);

// Writes `bytes` to what `name` leads to. Opening a FIFO waits for its reader, as a shell's >
// does. A regular file is replaced as StagedFile replaces it (never a write-protected one).
std::error_code write_output_file(const std::string& name, std::string_view bytes);

// Whether `name` leads to the very file standard output writes to (/dev/stdout, or the file
// standard output was sent to): output for it goes to standard output, in the mode the shell
// opened it with, appending or not.
bool names_standard_output(const std::string& name);

// Whether `name` leads to a terminal, whose screen output written to it would land on. Asked
// without waiting: a FIFO is no terminal, and nothing is written.
bool leads_to_terminal(const std::string& name);

}  // namespace tk
