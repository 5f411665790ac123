#pragma once
// The question that has the teacher confirm the working directory.

#include <string>

namespace KUTEST {

// `directory` + ", Continue?", the directory shortened from its left end with "..." as far as
// needed for the whole question and its default answer to show in the popup band.
std::string confirmation_prompt(const std::string& directory);

}  // namespace KUTEST
