/*
 * Checks copying, moving, deleting and replacing files by the Windows number each call returns, 0
 * for success, and by what is then on disk. Much of it concerns refusals and failures, after which
 * the old content must still be there. An in-use check can report a file as held, and a fault
 * guard can make replaceFile fail or throw partway through.
 */
#include "platform/os/file_ops.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "platform/os/errors.h"
#include "platform/os/file_times.h"
#include "platform/os/low_file.h"
#include "platform/os/sharing.h"
#include "platform/os/tests/file_fixture.h"

namespace os {
namespace {

using FileOps = testing::FileFixture;

TEST_F(FileOps, ExistenceOfFilesAndFolders) {
  write("VelCfg/a.cfg");
  EXPECT_TRUE(fileExists("VELCFG\\A.CFG"));
  EXPECT_FALSE(fileExists("velcfg"));
  EXPECT_TRUE(folderExists("velcfg\\"));
  EXPECT_FALSE(folderExists("velcfg\\a.cfg"));
  EXPECT_FALSE(fileExists("nothing"));
}

TEST_F(FileOps, CopyWithAndWithoutOverwrite) {
  write("src.dbf", "new content");
  write("old.dbf", "old");
  ASSERT_TRUE(setLastWriteTime("src.dbf", 2020, 5, 6, "07:08:09"));

  EXPECT_EQ(copyFile("SRC.DBF", "old.dbf", false), 80);
  EXPECT_EQ(read("old.dbf"), "old");
  // OLD.DBF finds the existing old.dbf, which keeps its spelling; a second file under the new
  // spelling would upset the count at the end.
  EXPECT_EQ(copyFile("src.dbf", "OLD.DBF", true), 0);
  EXPECT_EQ(read("old.dbf"), "new content");
  EXPECT_EQ(fileTimeStamp("old.dbf"), "20200506070809");  // the last-write time travels along

  EXPECT_EQ(copyFile("src.dbf", "D:\\Copy.dbf", false), 0);
  EXPECT_EQ(read("d/Copy.dbf"), "new content");
  EXPECT_EQ(copyFile("missing.dbf", "x.dbf", true), 2);
  // A missing target folder gives 3 with or without overwriting, while a missing source, above,
  // gives 2.
  EXPECT_EQ(copyFile("src.dbf", "nofolder\\x.dbf", true), 3);
  EXPECT_EQ(copyFile("src.dbf", "nofolder\\x.dbf", false), 3);
  EXPECT_FALSE(exists("x.dbf"));
  // No temporary sibling is left behind: only d, src.dbf and old.dbf.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 3);
}

TEST_F(FileOps, MoveRefusesAnExistingTarget) {
  write("a.txt", "a");
  write("b.txt", "b");
  std::filesystem::create_directory(at("dir"));
  EXPECT_EQ(moveFile("A.TXT", "b.txt"), 80);
  EXPECT_EQ(read("b.txt"), "b");
  EXPECT_EQ(moveFile("a.txt", "D:\\moved.txt"), 0);
  EXPECT_EQ(read("d/moved.txt"), "a");
  EXPECT_FALSE(exists("a.txt"));
  EXPECT_EQ(moveFile("dir", "D:\\Dir2"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(at("d/Dir2")));
  std::filesystem::create_directory(at("dir3"));
  // A plain POSIX rename would silently replace the empty dir3. The move refuses it, with 183
  // because the target is a folder, where the file above gave 80.
  EXPECT_EQ(moveFile("D:\\dir2", "dir3"), 183);
  EXPECT_EQ(moveFile("missing", "x"), 2);
}

TEST_F(FileOps, DeleteReportsWindowsNumbers) {
  write("x.cdx");
  std::filesystem::create_directory(at("folder"));
  EXPECT_EQ(deleteFile("X.CDX"), 0);
  EXPECT_FALSE(exists("x.cdx"));
  EXPECT_EQ(deleteFile("x.cdx"), 2);
  EXPECT_EQ(deleteFile("nofolder\\x.cdx"), 3);
  EXPECT_EQ(deleteFile("folder"), 5);
  EXPECT_EQ(lastError().code, 5);
  // Code 5 is shared by several errno values, so the recorded errno is what tells a folder from a
  // denied permission.
  EXPECT_EQ(lastError().errnum, EISDIR);
}

TEST_F(FileOps, DeleteOfAHeldFileIs32) {
  write("open.txt");
  write("table.cdx");
  {
    // POSIX would let an open file be unlinked. Here even a handle that denies nothing to others
    // blocks the delete, and the scope's end closes it so that the next delete succeeds.
    LowFile f = LowFile::open("open.txt", Access::kRead, Share::kDenyNone);
    ASSERT_TRUE(f.isOpen());
    EXPECT_EQ(deleteFile("open.txt"), 32);
  }
  EXPECT_EQ(deleteFile("open.txt"), 0);

  // This check reports a hold that no LowFile has. It sees the name as it is on disk, so table.cdx
  // is found although the call says TABLE.CDX. It stays installed until the nullptr call below,
  // which must come before the final delete and before other tests.
  setInUseCheck([](const std::string& path, Access, Share) {
    return path.find("table.cdx") != std::string::npos;
  });
  EXPECT_EQ(deleteFile("TABLE.CDX"), 32);
  EXPECT_TRUE(exists("table.cdx"));
  EXPECT_EQ(replaceFile("x", "table.cdx", ""), 2);  // the new file is missing: nothing happens
  write("new.cdx");
  // Now that the new file exists, the hold on the target decides and the result is 32.
  EXPECT_EQ(replaceFile("new.cdx", "table.cdx", "table.bak"), 32);
  setInUseCheck(nullptr);
  EXPECT_EQ(deleteFile("table.cdx"), 0);
}

TEST_F(FileOps, ReplaceFileKeepsABackup) {
  write("LOG.DBF", "old");
  write("__TEMP__.DBF", "new");
  EXPECT_EQ(replaceFile("__temp__.dbf", "log.dbf", "LOG.BAK"), 0);
  EXPECT_EQ(read("LOG.DBF"), "new");
  EXPECT_EQ(read("LOG.BAK"), "old");
  EXPECT_FALSE(exists("__TEMP__.DBF"));

  write("n2", "newer");
  EXPECT_EQ(replaceFile("n2", "log.dbf", ""), 0);
  EXPECT_EQ(read("LOG.DBF"), "newer");

  write("n3", "first");
  // There is no Fresh.dbf to set aside, so the new file just takes the name and no backup appears.
  EXPECT_EQ(replaceFile("n3", "Fresh.dbf", "Fresh.bak"), 0);
  EXPECT_EQ(read("Fresh.dbf"), "first");
  EXPECT_FALSE(exists("Fresh.bak"));
}

TEST_F(FileOps, ReplaceFileFailureLeavesTheTargetAsItWas) {
  write("LOG.DBF", "old");
  write("new.dbf", "new");
  // The fault strikes after the target has been renamed to the backup, as the next test shows. An
  // error there must therefore undo that rename: LOG.DBF is back, LOG.BAK is gone and ENOSPC comes
  // out as 112.
  ReplaceFaultGuard fault([] { return ENOSPC; });
  EXPECT_EQ(replaceFile("new.dbf", "LOG.DBF", "LOG.BAK"), 112);
  EXPECT_EQ(read("LOG.DBF"), "old");
  EXPECT_EQ(read("new.dbf"), "new");
  EXPECT_FALSE(exists("LOG.BAK"));
}

TEST_F(FileOps, ReplaceFileInterruptedAfterTheFirstRenameIsRestorable) {
  write("LOG.DBF", std::string(10000, 'o'));
  write("new.dbf", "new");
  {
    // Throwing skips the undo step, as if the process had died between the two renames. The target
    // name is then free, the backup holds the whole old content and the new file is untouched, so
    // moving the backup back restores the table.
    ReplaceFaultGuard crash([]() -> int { throw std::runtime_error("crash"); });
    EXPECT_THROW(replaceFile("new.dbf", "LOG.DBF", "LOG.BAK"), std::runtime_error);
  }
  EXPECT_FALSE(exists("LOG.DBF"));
  EXPECT_EQ(read("LOG.BAK"), std::string(10000, 'o'));
  EXPECT_EQ(read("new.dbf"), "new");
  EXPECT_EQ(moveFile("LOG.BAK", "LOG.DBF"), 0);
  EXPECT_EQ(read("LOG.DBF"), std::string(10000, 'o'));
}

}  // namespace
}  // namespace os
