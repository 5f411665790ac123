// Default extensions and the parts of a file name.

#include "toolkit/system/file_names.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNames, DefaultExtensionOnlyForALastNameWithoutOne) {
  // Only the part after the last slash counts: WORK.D/Q1 gets an extension although its directory
  // has a dot. A path that ends in a slash has no last name and stays as it is, as does "..". An
  // empty extension adds no dot.
  const struct {
    const char *name, *ext, *result;
  } cases[] = {
      {"Q1", "LIB", "Q1.LIB"}, {"Q1.TXT", "LIB", "Q1.TXT"},           {"*.*", "LIB", "*.*"},
      {"*", "LIB", "*.LIB"},   {"WORK.D/Q1", "LIB", "WORK.D/Q1.LIB"}, {"WORK/", "LIB", "WORK/"},
      {"..", "LIB", ".."},     {"TESTRUN4", "", "TESTRUN4"},
  };
  for (const auto& c : cases) EXPECT_EQ(tk::DEFAULTEXTENSION(c.name, c.ext), c.result) << c.name;
}

TEST(FileNames, SplitsDirectoryNameAndExtension) {
  // The three parts joined again give the path. The split is at the last dot, so quiz.old.LIB
  // keeps "quiz.old" as its name. Of the names that begin with their only dot, .profile is all
  // name and .LIB all extension.
  const struct {
    const char *path, *directory, *name, *extension;
  } cases[] = {
      {"/tmp/work/q1.lib", "/tmp/work/", "q1", ".lib"}, {"/Q1.LIB", "/", "Q1", ".LIB"},
      {"a.b/quiz.old.LIB", "a.b/", "quiz.old", ".LIB"}, {"/tmp/TESTRUN1", "/tmp/", "TESTRUN1", ""},
      {"/tmp/.profile", "/tmp/", ".profile", ""},       {"/tmp/.LIB", "/tmp/", "", ".LIB"},
      {"/tmp/.old.LIB", "/tmp/", ".old", ".LIB"},       {"/tmp/café.LIB", "/tmp/", "café", ".LIB"},
  };
  for (const auto& c : cases) {
    const tk::FileNameParts p = tk::split_file_name(c.path);
    EXPECT_EQ(p.directory, c.directory) << c.path;
    EXPECT_EQ(p.name, c.name) << c.path;
    EXPECT_EQ(p.extension, c.extension) << c.path;
  }
}

}  // namespace
