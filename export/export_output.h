#pragma once
// Where an exported bank goes: standard output, or the file -o names, which is replaced only once
// the whole bank is in it; a FIFO or a device there is written through, as a shell's > would.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "toolkit/system/failure.h"

namespace exporting {

// Writes `text` to `output`, or to `out` when there is none, when it is "-" or when it names the
// file standard output goes to. The failure when it could not be written ("standard output: No
// space left on device"); a file then keeps what it held before and no part of the bank is left
// behind.
std::optional<tk::Failure> write_bank(std::string_view text, const std::optional<std::string>& output,
                                      std::ostream& out);

// The name of the file `output` names, without its extension, as printable UTF-8 (it names a
// category or titles a paper); none for standard output (no -o, or -o -, as other programs that
// write files take it) and for a name that leaves nothing.
std::optional<std::string> output_name(const std::optional<std::string>& output);

// Whether write_bank would write `output` to standard output: none, "-", or a name of the file
// standard output goes to.
bool goes_to_standard_output(const std::optional<std::string>& output);

// Whether write_bank would write to a terminal: standard output, when it goes there and
// standard output is one, or the device `output` names.
bool bank_goes_to_terminal(const std::optional<std::string>& output);

}  // namespace exporting
