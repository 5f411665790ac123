// Replacing a file through a temporary file beside it.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "tests/support/file_size_limit.h"
#include "tests/support/files.h"
#include "tests/support/irregular_files.h"
#include "tests/support/permissions.h"
#include "tests/support/temp_dir.h"
#include "toolkit/system/regular_file.h"
#include "toolkit/system/staged_file.h"

namespace fs = std::filesystem;

namespace {

using testing_support::names_in;
using testing_support::read_bytes;
using testing_support::write_bytes;

// Takes StagedFile through its order of calls: create makes a temporary file beside the target,
// write fills it, and commit puts it in the target's place. In between, finish can end the writing
// and replaceable can ask whether the target may still be replaced. The steps return an error
// code, so false means success. Destroying an uncommitted object removes its temporary file, which
// is why many tests use an inner block before they list the directory.
class StagedFileTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  fs::path target = dir.path() / "Q1.IN1";
};

TEST_F(StagedFileTest, TheTargetChangesOnlyAtCommitAndThenHoldsExactlyTheNewBytes) {
  // Longer than the 8 new bytes, so writing over the old file without cutting it would leave a
  // visible tail.
  write_bytes(target, "old contents that are longer than the new ones\r\n");
  {
    tk::StagedFile file(target);
    ASSERT_FALSE(file.create());
    ASSERT_FALSE(file.write("new\r\n"));
    // The length is given because the literal alone would end at its zero byte.
    ASSERT_FALSE(file.write(std::string("\x81\0\xff", 3)));
    // Read between write and commit: the new bytes are in the temporary file only, and a reader of
    // the target still sees the old ones.
    EXPECT_EQ(read_bytes(target), "old contents that are longer than the new ones\r\n");
    ASSERT_FALSE(file.commit());
  }
  EXPECT_EQ(read_bytes(target), std::string("new\r\n\x81\0\xff", 8));
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"Q1.IN1"});
}

TEST_F(StagedFileTest, AReplacedFileKeepsItsPermissionsANewOneFollowsTheUmask) {
  write_bytes(target, "old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // With 022 a new file comes out as 0644. The replaced one must keep its 0640, which shows that
  // its mode is taken from the old file and not from the umask.
  const mode_t mask = ::umask(022);
  for (const fs::path& p : {target, dir.path() / "NEW.IN1"}) {
    tk::StagedFile file(p);
    ASSERT_FALSE(file.create());
    // Nothing was written, so this also shows that an empty file can be committed.
    ASSERT_FALSE(file.commit());
  }
  ::umask(mask);
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(fs::status(dir.path() / "NEW.IN1").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// Whether a step's result is the one a case expects: success for errc{}.
::testing::AssertionResult gives(const std::error_code& ec, std::errc expected) {
  // Success is tested by the code's truth value. Other values are compared as error conditions,
  // which match the corresponding codes of the system category too.
  if (expected == std::errc{} ? !ec : ec == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got \"" << ec.message() << "\", expected \""
                                       << std::make_error_code(expected).message() << "\"";
}

TEST_F(StagedFileTest, AFailureAtAnyStepLeavesTheTargetAsItWasAndNoTemporaryFile) {
  const struct {
    const char* name;
    // May differ from the fixture's target, as in the first case; the fixture's file is then still
    // made and must come through unchanged.
    fs::path target;
    bool target_is_directory;
    rlim_t size_limit;              // 0 for none
    std::errc create, write, commit;  // the first that is not {} is where it fails
  } cases[] = {
      {"missing directory", dir.path() / "gone" / "Q1.IN1", false, 0, std::errc::no_such_file_or_directory, {}, {}},
      {"full disk", target, false, 16, {}, std::errc::file_too_large, {}},
      {"target is a directory", target, true, 0, std::errc::is_a_directory, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(target);
    if (c.target_is_directory)
      fs::create_directory(target);
    else
      write_bytes(target, "old");
    // Taken before the temporary file exists, so the same listing afterwards proves that it is
    // gone.
    const std::set<std::string> before = names_in(dir.path());
    {
      tk::StagedFile file(c.target);
      const std::error_code created = file.create();
      ASSERT_TRUE(gives(created, c.create));
      if (!created) {
        std::error_code written;
        {
          // The limit covers the write alone, so that create and commit run without it. In the
          // full disk case 64 bytes meet a limit of 16.
          std::optional<testing_support::FileSizeLimit> limit;
          if (c.size_limit != 0) limit.emplace(c.size_limit);
          written = file.write(std::string(64, 'x'));
        }
        ASSERT_TRUE(gives(written, c.write));
        if (!written) {
          ASSERT_TRUE(gives(file.commit(), c.commit));
        }
      }
    }
    // Checked after the block, when the StagedFile has been destroyed and its cleaning up is done.
    EXPECT_EQ(names_in(dir.path()), before);
    EXPECT_EQ(fs::is_directory(target), c.target_is_directory);
    if (!c.target_is_directory) {
      EXPECT_EQ(read_bytes(target), "old");
    }
  }
}

TEST_F(StagedFileTest, TheTemporaryFileIsAShortHiddenNameBesideTheTargetWhateverTheTargetsName) {
  // A name of 240 characters is allowed, but with the 16 of the temporary name added it would
  // reach 256, one more than the usual limit of 255. The temporary name therefore cannot be built
  // from the target's.
  for (const fs::path& p : {target, dir.path() / std::string(240, 'N')}) {
    SCOPED_TRACE(p.filename().string().size());
    tk::StagedFile file(p);
    ASSERT_FALSE(file.create());
    ASSERT_FALSE(file.write("new"));
    const std::set<std::string> during = names_in(dir.path());
    // The target does not exist yet, so the one name present is the temporary file. This must hold
    // before the set's first element is used.
    ASSERT_EQ(during.size(), 1u);
    const std::string temporary = *during.begin();
    EXPECT_EQ(temporary.size(), std::string(".qb-12345678.tmp").size()) << temporary;
    EXPECT_EQ(temporary.front(), '.');
    ASSERT_FALSE(file.commit());
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{p.filename().string()});
    // Empties the directory, so that the next pass again finds just one name during the write.
    fs::remove(p);
  }
}

TEST_F(StagedFileTest, ATargetWhosePathJustFitsIsReplacedInADirectoryOfThousandsOfCharacters) {
  // The longest path the system takes (PATH_MAX less its terminating zero): any name longer than
  // the target's beside it would not fit.
  const std::size_t longest = 4095;
  const std::string name = "Q1.IN1";
  fs::path deep = dir.path();
  // What is left for the directories between dir and the file, with their slashes; the 1 is the
  // slash before the name. If dir has 20 characters, this is 4095 - 6 - 1 - 20 = 4068.
  std::size_t room = longest - name.size() - 1 - deep.string().size();
  // Each round uses 201 characters, a slash and a name of 200. From 4068, 19 rounds leave 249. The
  // loop ends with 56 to 256 characters, so the last name has 55 to 255 and stays within the usual
  // limit for one name.
  while (room > 256) {
    deep /= std::string(200, 'd');
    room -= 201;
  }
  deep /= std::string(room - 1, 'e');
  fs::create_directories(deep);
  const fs::path long_target = deep / name;
  // Makes sure that the sums above came out right; a shorter path would leave room and prove
  // nothing. A temporary name of 16 characters in place of the target's 6 would make the whole
  // path 4105 long.
  ASSERT_EQ(long_target.string().size(), longest);
  write_bytes(long_target, "old");
  {
    tk::StagedFile file(long_target);
    ASSERT_FALSE(file.create());
    ASSERT_FALSE(file.write("new"));
    ASSERT_FALSE(file.commit());
  }
  EXPECT_EQ(read_bytes(long_target), "new");
  EXPECT_EQ(names_in(deep), std::set<std::string>{name});
}

TEST_F(StagedFileTest, AWriteProtectedFileIsNeverReplacedAlsoNotThroughALink) {
  write_bytes(target, "protected");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
  fs::create_symlink("Q1.IN1", dir.path() / "LINK.IN1");
  const std::set<std::string> before = names_in(dir.path());
  for (const fs::path& p : {target, dir.path() / "LINK.IN1"}) {
    SCOPED_TRACE(p.filename().string());
    const testing_support::PermissionsBind permissions;
    tk::StagedFile file(p);
    // The refusal comes from create already, before a caller has written anything. For the link,
    // it is the mode of the file it leads to that counts.
    EXPECT_EQ(file.create(), std::errc::permission_denied);
  }
  EXPECT_EQ(read_bytes(target), "protected");
  EXPECT_EQ(names_in(dir.path()), before);
}

// Root may write any file, so the system's answer would let it replace one; the mode bits say no.
TEST_F(StagedFileTest, AFileWithNoWriteBitForAnyoneIsNeverReplacedAlsoNotByRoot) {
  // Three modes without a write bit, among them no bits at all and a set-uid bit, so that the test
  // cannot pass by comparing with one particular read-only mode.
  for (const fs::perms mode : {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, fs::perms::none,
                               fs::perms::owner_exec | fs::perms::set_uid}) {
    write_bytes(target, "protected");
    fs::permissions(target, mode);
    for (const auto links : {tk::StagedFile::Links::follow, tk::StagedFile::Links::replace}) {
      tk::StagedFile file(target, links);
      EXPECT_EQ(file.create(), std::errc::permission_denied) << static_cast<int>(mode);
    }
    // Given back before the content is read, since a file with mode none cannot be read by an
    // ordinary user.
    fs::permissions(target, fs::perms::owner_all);
    EXPECT_EQ(read_bytes(target), "protected");
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"Q1.IN1"});
  }
  // One write bit is enough for its owner, root included.
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_write);
  // In mode 0420 the only write bit is the group's, which gives an ordinary owner no right to
  // write. The replacement is therefore tried only as root.
  if (::geteuid() == 0) {
    tk::StagedFile file(target);
    ASSERT_FALSE(file.create());
    ASSERT_FALSE(file.write("new"));
    ASSERT_FALSE(file.commit());
    EXPECT_EQ(read_bytes(target), "new");
  }
}

TEST_F(StagedFileTest, AFifoASocketOrADeviceAtTheNameIsRefusedAtOnceAndStays) {
  testing_support::IrregularFiles irregular(dir.path(), "Q1.IN1");
  for (std::size_t i = 0; i < testing_support::IrregularFiles::kinds().size(); ++i) {
    const std::string& what = testing_support::IrregularFiles::kinds()[i];
    SCOPED_TRACE(what);
    const fs::path& p = irregular.make(i);
    // Looks at the name itself, so that a link to a device is seen as a link.
    const fs::file_type before = fs::symlink_status(p).type();
    // A link is replaced itself where the writer asks for that; followed, it leads to a device.
    const bool link = before == fs::file_type::symlink;
    for (const auto links : {tk::StagedFile::Links::follow, tk::StagedFile::Links::replace}) {
      // Replacing a link does not touch the device behind it, so no refusal is expected for this
      // pair.
      if (link && links == tk::StagedFile::Links::replace) continue;
      // Without root's rights, so that a fault could never replace /dev/zero itself.
      EXPECT_TRUE(testing_support::returns_in_time([&] {
        const testing_support::PermissionsBind permissions;
        tk::StagedFile file(p, links);
        return file.create() == tk::not_a_regular_file();
      }));
      EXPECT_EQ(fs::symlink_status(p).type(), before);
      EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"Q1.IN1"});
    }
  }
  // The device that a link was followed to must still be a device and not a file put in its place.
  EXPECT_EQ(fs::status("/dev/zero").type(), fs::file_type::character);
}

TEST_F(StagedFileTest, ALinkIsWrittenThroughOrReplacedItselfAsTheWriterAsks) {
  const struct {
    tk::StagedFile::Links links;
    bool link_stays;
    const char* pointed_to;  // what the file the link points to holds afterwards
  } cases[] = {
      {tk::StagedFile::Links::follow, true, "new"},
      {tk::StagedFile::Links::replace, false, "pointed to"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link_stays ? "follow" : "replace");
    // Takes away the link, or the file that replaced it, without touching ELSEWHERE. In the first
    // pass there is nothing to remove, which is no error.
    fs::remove(dir.path() / "DR.TMP");
    // Written anew in each pass, because following the link has put the new content here.
    write_bytes(dir.path() / "ELSEWHERE", "pointed to");
    fs::permissions(dir.path() / "ELSEWHERE", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("ELSEWHERE", dir.path() / "DR.TMP");
    {
      tk::StagedFile file(dir.path() / "DR.TMP", c.links);
      ASSERT_FALSE(file.create());
      ASSERT_FALSE(file.write("new"));
      ASSERT_FALSE(file.commit());
    }
    EXPECT_EQ(fs::is_symlink(dir.path() / "DR.TMP"), c.link_stays);
    // The same in both cases, read through the link or directly. Only ELSEWHERE, checked next,
    // tells which file was written.
    EXPECT_EQ(read_bytes(dir.path() / "DR.TMP"), "new");
    EXPECT_EQ(read_bytes(dir.path() / "ELSEWHERE"), c.pointed_to);
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"DR.TMP", "ELSEWHERE"}));
  }
}

TEST_F(StagedFileTest, ANewFileTakesTheModeItsWriterAsksFor) {
  const mode_t mask = ::umask(022);
  {
    // A mode of 0600 must come out as it is, where a new file without a mode asked for would get
    // 0644 under this umask.
    tk::StagedFile file(target, tk::StagedFile::Links::follow, 0600);
    ASSERT_FALSE(file.create());
    ASSERT_FALSE(file.commit());
  }
  ::umask(mask);
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(StagedFileTest, WhatCameToTheNameSinceTheFileWasStagedIsKept) {
  const struct {
    const char* name;
    std::function<void()> change;
    std::errc error;
  } cases[] = {
      {"a directory", [&] { fs::create_directory(target); }, std::errc::is_a_directory},
      {"the file write-protected", [&] {
         write_bytes(target, "old");
         fs::permissions(target, fs::perms::owner_read);
       },
       std::errc::permission_denied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have left something without its write bit. The test for existence is
    // needed because setting permissions on a missing file throws.
    if (fs::exists(target)) fs::permissions(target, fs::perms::owner_all);
    fs::remove_all(target);
    tk::StagedFile file(target);
    ASSERT_FALSE(file.create());
    ASSERT_FALSE(file.write("new"));
    ASSERT_FALSE(file.finish());
    // No error yet: the name is free until the change that follows.
    EXPECT_FALSE(file.replaceable());
    c.change();
    EXPECT_EQ(file.replaceable(), c.error);
    // commit looks at the target again itself, so an earlier good answer from replaceable does not
    // let it overwrite what has come since.
    EXPECT_EQ(file.commit(), c.error);
    // The object is still alive here, so the failed commit has removed the temporary file itself
    // and not left that to the destructor.
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"Q1.IN1"}) << "no temporary file is left";
    if (fs::is_regular_file(target)) {
      EXPECT_EQ(read_bytes(target), "old");
    }
  }
}

TEST_F(StagedFileTest, ATargetThatMustBeNewTakesNoNameThatCameToBeTakenWhileItWasWritten) {
  const struct {
    const char* name;
    std::function<void()> take;
  } cases[] = {
      {"a file", [&] { write_bytes(target, "another program's"); }},
      {"a link that leads nowhere", [&] { fs::create_symlink("nowhere", target); }},
      {"a directory", [&] { fs::create_directory(target); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(target);
    // With Existing::keep the name must still be free at commit. Links::replace alone would let a
    // link at the name be replaced.
    tk::StagedFile file(target, tk::StagedFile::Links::replace, 0600, tk::StagedFile::Existing::keep);
    ASSERT_FALSE(file.create());
    ASSERT_FALSE(file.write("new"));
    // The name is taken after create has found it free, so only a check made at commit can notice
    // it.
    c.take();
    // The link leads nowhere, so its kind can be seen only without following it.
    const fs::file_type taken = fs::symlink_status(target).type();
    EXPECT_EQ(file.commit(), std::errc::file_exists);
    EXPECT_EQ(fs::symlink_status(target).type(), taken);
    if (taken == fs::file_type::regular) {
      EXPECT_EQ(read_bytes(target), "another program's");
    }
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"Q1.IN1"}) << "no temporary file is left";
  }
}

TEST_F(StagedFileTest, AnUncommittedFileIsRemovedAndTheTargetKept) {
  write_bytes(target, "old");
  {
    tk::StagedFile file(target);
    ASSERT_FALSE(file.create());
    // The block ends without a commit, as when a caller gives up halfway, and the destructor has
    // to clean up.
    ASSERT_FALSE(file.write("half of it"));
  }
  EXPECT_EQ(read_bytes(target), "old");
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"Q1.IN1"});
}

}  // namespace
