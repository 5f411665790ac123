#pragma once
// What quill says as it ends of the include files of its questions: a question saved in the run
// whose include file (.IN1) is missing, or older than its library file (.LIB), would be bound by
// binder as it was before, or not at all, while the banks and the papers ask it as saved.

#include <string>
#include <vector>

namespace KUPROCS {

// A line for standard error for each library file saved in the run (`saved`, in the order they
// were saved) that has no include file beside it, or one that it does not write as it stands;
// and for the question's file when the run ends (`open`, saved in the run or not) when its include
// file is not what it writes. Nothing where the two agree.
std::vector<std::string> include_file_notes(const std::vector<std::string>& saved, const std::string& open);

}  // namespace KUPROCS
