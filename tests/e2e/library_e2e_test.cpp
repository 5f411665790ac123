// quill in a real terminal: a question saved, quit, loaded again from the file list; the
// directory viewer; a save onto a full disk.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using testing_support::TmuxSession;
using testing_support::Bytes;
using testing_support::file_bytes;
using testing_support::write_file;

Bytes record(char kind, const std::string& line, const std::string& line_2) {
  Bytes r = {0xE8, 0x03, 0x00, 0x00, static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(line.size())};
  r.insert(r.end(), line.begin(), line.end());
  r.push_back(static_cast<std::uint8_t>(line_2.size()));
  r.insert(r.end(), line_2.begin(), line_2.end());
  return r;
}

Bytes library(const std::vector<Bytes>& records) {
  Bytes out;
  for (const Bytes& r : records) out.insert(out.end(), r.begin(), r.end());
  out.insert(out.end(), {0x00, 0x00, 0xFF, 0xFF});
  return out;
}

// From the menu: Load, Enter at the offered *.LIB, then Home and the letter that highlights the file.
void load_by_letter(TmuxSession& quill, const std::string& letter) {
  quill.keys("f l");
  ASSERT_TRUE(quill.wait_for(5, "What file will you use*.LIB")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(12, "OTHER.LIB")) << quill.dump();
  quill.keys("Home " + letter + " Enter");
  ASSERT_TRUE(quill.wait_for(2, "│ File  Create")) << quill.dump();
}

// From the menu: Save as under `name`, answering yes to every question.
void save_as(TmuxSession& quill, const std::string& old_name, const std::string& name) {
  quill.keys("f a");
  ASSERT_TRUE(quill.wait_for(5, "New name =" + old_name)) << quill.dump();
  for (std::size_t i = 0; i < old_name.size(); ++i) quill.keys("BSpace");
  quill.type(name);
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(5, "OK to save=> ")) << quill.dump();
  quill.keys("y");
  ASSERT_TRUE(quill.wait_for(2, "│ File  Create")) << quill.dump();
}

TEST(LibraryInATerminal, SavedQuestionComesBackFromTheFileListAfterARestart) {
  testing_support::TempDir dir;
  const Bytes orig = library({record('I', "I_A", "5"), record('E', "I_A+1", "Think \x84gain"), record('A', "I_A", ""),
                              record('Q', "'What is '+A_I_A", "")});
  write_file(dir.path() / "ORIG.LIB", orig);
  write_file(dir.path() / "OTHER.LIB", library({}));
  {
    TmuxSession quill(QUILL_PROGRAM, dir.path());
    ASSERT_TRUE(quill.wait_for(5, "What name will this program use?")) << quill.dump();
    quill.type("FIRST");
    quill.keys("Enter");
    ASSERT_TRUE(quill.wait_for(2, "│ File  Create")) << quill.dump();
    load_by_letter(quill, "o");
    save_as(quill, "ORIG", "COPY");
    EXPECT_EQ(file_bytes(dir.path() / "COPY.LIB"), orig);
    quill.keys("f q");  // saved: quits without asking
    ASSERT_EQ(quill.wait_for_exit(), 0) << quill.dump();
  }
  TmuxSession quill(QUILL_PROGRAM, dir.path());
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(2, "│ File  Create")) << quill.dump();
  load_by_letter(quill, "c");
  // What was loaded is what was saved: saved again, it is the same file.
  save_as(quill, "COPY", "CHECK");
  EXPECT_EQ(file_bytes(dir.path() / "CHECK.LIB"), orig);

  quill.keys("f d");
  ASSERT_TRUE(quill.wait_for(4, dir.path().string() + "/*.*")) << quill.dump();
  ASSERT_EQ(orig.size(), 71u);
  ASSERT_TRUE(quill.wait_for(8, " ORIG.LIB     71 ")) << quill.dump();  // after .., CHECK.LIB and COPY.LIB
  quill.keys("Escape");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
  quill.keys("f q");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

TEST(LibraryInATerminal, NamesMadeInTheShellAreListedAndATypedNameGoesToDiskInUtf8) {
  testing_support::TempDir dir;
  const Bytes euro = library({record('S', "FRUIT", "'apples'")});
  write_file(dir.path() / "€uro.LIB", euro);
  write_file(dir.path() / "café.LIB", library({}));
  write_file(dir.path() / ".LIB", library({}));
  TmuxSession quill(QUILL_PROGRAM, dir.path());
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(2, "│ File  Create")) << quill.dump();
  quill.keys("f l");
  ASSERT_TRUE(quill.wait_for(5, "What file will you use*.LIB")) << quill.dump();
  quill.keys("Enter");
  // The euro sign has no CP437 form: a stand-in shows it, and the file is chosen all the same.
  ASSERT_TRUE(quill.wait_for(12, " ../       .LIB      café.LIB  ■uro.LIB ")) << quill.dump();
  quill.keys("Right Right Enter");
  ASSERT_TRUE(quill.wait_for(2, "│ File  Create")) << quill.dump();
  save_as(quill, "■uro", "CAFÉ");
  EXPECT_EQ(file_bytes(dir.path() / "CAFÉ.LIB"), euro);
  quill.keys("f q");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

TEST(LibraryInATerminal, ASaveOntoAFullDiskLosesNothing) {
  testing_support::TempDir tools;
  testing_support::TempDir dir;
  // The shell limits the files quill may write to 1024 bytes and leaves the signal of the limit
  // as it is, which would end a program that does not ignore it.
  const fs::path limited = tools.path() / "limited-quill";
  std::ofstream(limited) << "#!/bin/sh\nulimit -f 1\nexec '" << QUILL_PROGRAM << "'\n";
  fs::permissions(limited, fs::perms::owner_all);
  std::vector<Bytes> records;
  for (char kind : std::string("ISREQ")) records.push_back(record(kind, std::string(255, kind), std::string(255, '=')));
  const Bytes big = library(records);
  write_file(dir.path() / "BIG.LIB", big);
  write_file(dir.path() / "OTHER.LIB", library({}));

  TmuxSession quill(limited.string(), dir.path());
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(2, "│ File  Create")) << quill.dump();
  load_by_letter(quill, "b");
  quill.keys("f s");
  ASSERT_TRUE(quill.wait_for(5, "OK to save=> " + dir.path().string() + "/BIG.LIB?")) << quill.dump();
  quill.keys("y");
  ASSERT_TRUE(quill.wait_for(5, "Replace ?")) << quill.dump();
  quill.keys("y");
  ASSERT_TRUE(quill.wait_for(5, "Failed to Store. Press any key...")) << quill.dump();
  quill.keys("Space");
  ASSERT_TRUE(quill.wait_for(2, "│ File  Create")) << quill.dump();
  EXPECT_EQ(file_bytes(dir.path() / "BIG.LIB"), big);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"BIG.LIB", "OTHER.LIB"})) << "no temporary file is left";
  // Write fails the same way: the include file is larger than the limit.
  quill.keys("f w");
  ASSERT_TRUE(quill.wait_for(5, "New name =BIG")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(4, "Setting length of integer variable")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(4, "of real variable")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(5, "There is no answer line set!")) << quill.dump();
  quill.keys("Space");
  ASSERT_TRUE(quill.wait_for(5, "BIG.IN1: File too large")) << quill.dump();
  quill.keys("Space");
  ASSERT_TRUE(quill.wait_for(2, "│ File  Create")) << quill.dump();
  EXPECT_FALSE(fs::exists(dir.path() / "BIG.IN1"));
  quill.keys("f q");  // the question in memory is still the one loaded, so Quit does not ask
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

}  // namespace
