#pragma once
// binder --init: the example test kit copied into the current directory, so that a test can be
// started there from it.

namespace KUTEST {

// What binder says when a required file is missing, for a directory the kit would make ready.
inline constexpr const char* kKitHint = "To start a test here from the example kit: binder --init";

// Copies every file of the installed kit (from the source tree for a binder run from its build
// tree) into the current directory with its mode, never replacing what stands at a name, and
// says what it did and what to do next. 0 when every kit file is there afterwards, 1 when one
// could not be copied or there is no kit.
int copy_example_kit();

}  // namespace KUTEST
