/*
 * Checks LowFile, a handle that opens, reads, writes and seeks a native file under Windows sharing
 * rules. A failed open gives a closed handle that carries the Windows number and the errno, and
 * lastError() has the same number. Open handles restrict each other through their access and share
 * modes, and an in-use check can report further holds. The file and its share belong to the
 * handle, so they move with it and end when it is closed or replaced.
 */
#include "platform/os/low_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/os/errors.h"
#include "platform/os/tests/file_fixture.h"

namespace os {
namespace {

using LowFiles = testing::FileFixture;

TEST_F(LowFiles, OpenFailuresGiveWindowsNumbers) {
  std::filesystem::create_directory(at("folder"));
  struct {
    const char* path;
    int code;
  } cases[] = {{"missing.txt", 2}, {"nofolder\\x.txt", 3}, {"folder", 5}, {"", 2}};
  for (const auto& c : cases) {
    LowFile f = LowFile::open(c.path, Access::kRead);
    EXPECT_FALSE(f.isOpen()) << c.path;
    EXPECT_EQ(f.error(), c.code) << c.path;
    EXPECT_EQ(lastError().code, c.code) << c.path;
  }
  LowFile f = LowFile::create("nofolder\\x.txt");
  EXPECT_EQ(f.error(), 3);
  // The errno is the same ENOENT a missing file gives; the missing folder shows in the code 3.
  EXPECT_EQ(f.errnum(), ENOENT);
}

// A FIFO without a writer or a device by that name is refused at once, never waited on.
TEST_F(LowFiles, SpecialFilesAreRefusedWithoutWaiting) {
  // An ordinary read-only open of a FIFO blocks until a writer comes, so a mistake here would hang
  // the test instead of failing it.
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  // The link is followed, so the refusal goes by the device behind it and not by the link.
  std::filesystem::create_symlink("/dev/zero", at("zero"));
  for (const char* name : {"fifo", "zero"})
    for (Access access : {Access::kRead, Access::kWrite, Access::kReadWrite}) {
      LowFile f = LowFile::open(name, access);
      EXPECT_FALSE(f.isOpen()) << name;
      EXPECT_EQ(f.error(), 31) << name;
      EXPECT_EQ(f.errnum(), EINVAL) << name;
    }
  write("plain.txt", "x");
  LowFile f = LowFile::open("plain.txt", Access::kRead);
  ASSERT_TRUE(f.isOpen());
  EXPECT_EQ(f.read(4), "x");  // blocking again once known to be a file
}

TEST_F(LowFiles, WriteToAReadOnlyFileIsDenied) {
  write("ro.txt", "x");
  ::chmod(at("ro.txt").c_str(), 0444);
  testing::DeniedAsRoot denied;
  LowFile f = LowFile::open("ro.txt", Access::kWrite);
  EXPECT_EQ(f.error(), 5);
}

TEST_F(LowFiles, ReadWriteSeekAndSize) {
  LowFile f = LowFile::create("Serial.NBR");
  ASSERT_TRUE(f.isOpen());
  EXPECT_EQ(f.write("0000041"), 7);
  EXPECT_EQ(f.size(), 7);
  EXPECT_EQ(f.seek(0), 0);
  EXPECT_EQ(f.write("0000042"), 7);  // overwritten in place
  EXPECT_EQ(f.size(), 7);
  // Three back from the end of seven bytes is position 4, where three bytes are left, so a read of
  // ten gives "042" and the next one nothing.
  EXPECT_EQ(f.seek(-3, Origin::kEnd), 4);
  EXPECT_EQ(f.read(10), "042");
  EXPECT_EQ(f.read(10), "");
  // The reads ended at position 7, so two back is 5, and the read below gets two of the four bytes
  // asked for.
  EXPECT_EQ(f.seek(-2, Origin::kCurrent), 5);
  char buf[4];
  EXPECT_EQ(f.read(buf, 4), 2);
  // A position before the start is refused with -1, and the error is kept in the handle.
  EXPECT_EQ(f.seek(-1, Origin::kBegin), -1);
  EXPECT_NE(f.error(), 0);
  EXPECT_TRUE(f.close());
  EXPECT_FALSE(f.isOpen());
  EXPECT_EQ(read("Serial.NBR"), "0000042");

  // The other spelling finds Serial.NBR and empties it, so no second file named serial.nbr may
  // appear.
  LowFile again = LowFile::create("serial.nbr");  // existing name, truncated
  ASSERT_TRUE(again.isOpen());
  EXPECT_EQ(again.size(), 0);
  EXPECT_FALSE(exists("serial.nbr"));
}

TEST_F(LowFiles, ReadOnlyHandleCannotWrite) {
  write("r.txt", "abc");
  LowFile f = LowFile::open("r.txt", Access::kRead);
  ASSERT_TRUE(f.isOpen());
  EXPECT_EQ(f.write("x"), -1);
  EXPECT_EQ(f.error(), 31);  // EBADF
  EXPECT_EQ(read("r.txt"), "abc");
}

TEST_F(LowFiles, ShareModesBetweenHandles) {
  write("s.txt", "abc");
  // The second open fails when either handle's share mode denies the access of the other. In the
  // fifth row the first handle denies nothing but writes, and the second denies writing, so they
  // clash. Denying reads stops a reader in the seventh row but not the writer in the eighth.
  // Compatibility mode denies nothing in the second row.
  struct {
    Access firstAccess;
    Share firstShare;
    Access secondAccess;
    Share secondShare;
    bool secondOpens;
  } cases[] = {
      {Access::kRead, Share::kDenyNone, Access::kReadWrite, Share::kDenyNone, true},
      {Access::kRead, Share::kCompatibility, Access::kWrite, Share::kCompatibility, true},
      {Access::kRead, Share::kDenyWrite, Access::kRead, Share::kDenyNone, true},
      {Access::kRead, Share::kDenyWrite, Access::kWrite, Share::kDenyNone, false},
      {Access::kWrite, Share::kDenyNone, Access::kRead, Share::kDenyWrite, false},
      {Access::kRead, Share::kDenyAll, Access::kRead, Share::kDenyNone, false},
      {Access::kWrite, Share::kDenyRead, Access::kRead, Share::kDenyNone, false},
      {Access::kWrite, Share::kDenyRead, Access::kWrite, Share::kDenyNone, true},
  };
  for (const auto& c : cases) {
    LowFile first = LowFile::open("s.txt", c.firstAccess, c.firstShare);
    ASSERT_TRUE(first.isOpen());
    // The other spelling must reach the same share record, because the rules apply to the file and
    // not to the text of its name. Both handles close at the end of each round, so the rows do not
    // affect one another.
    LowFile second = LowFile::open("S.TXT", c.secondAccess, c.secondShare);
    EXPECT_EQ(second.isOpen(), c.secondOpens);
    EXPECT_EQ(second.error(), c.secondOpens ? 0 : 32);
  }
  // Closed handles hold nothing.
  LowFile exclusive = LowFile::open("s.txt", Access::kReadWrite, Share::kDenyAll);
  EXPECT_TRUE(exclusive.isOpen());
  // The refusal must come before the truncation, or the content checked next would be lost.
  EXPECT_EQ(LowFile::create("s.txt").error(), 32);
  EXPECT_EQ(read("s.txt"), "abc");
}

TEST_F(LowFiles, FileHeldByATableWorkAreaIs32) {
  write("VELMARW.DBF", "data");
  // The check gets the name as spelled on disk, so it finds VELMARW.DBF although the test opens
  // velmarw.dbf. It remains in force until it is reset with nullptr below.
  setInUseCheck([](const std::string& path, Access, Share) {
    return path.find("VELMARW.DBF") != std::string::npos;
  });
  LowFile f = LowFile::open("velmarw.dbf", Access::kRead);
  EXPECT_FALSE(f.isOpen());
  EXPECT_EQ(f.error(), 32);
  EXPECT_EQ(LowFile::create("velmarw.dbf").error(), 32);
  EXPECT_EQ(read("VELMARW.DBF"), "data");
  setInUseCheck(nullptr);
  EXPECT_TRUE(LowFile::open("velmarw.dbf").isOpen());
}

TEST_F(LowFiles, MovedHandleKeepsTheFileAndTheShare) {
  write("m.txt", "abc");
  LowFile a = LowFile::open("m.txt", Access::kRead, Share::kDenyAll);
  LowFile b = std::move(a);
  // The handle moved from reports itself closed, so the file has one owner.
  EXPECT_FALSE(a.isOpen());
  EXPECT_EQ(b.read(3), "abc");
  // The deny-all share now rests on b alone; had it stayed with a or been dropped, this open would
  // succeed.
  EXPECT_FALSE(LowFile::open("m.txt").isOpen());
  // Assigning an empty handle closes the file b held and gives up its share, so the next open
  // works.
  b = LowFile();
  EXPECT_TRUE(LowFile::open("m.txt").isOpen());
}

}  // namespace
}  // namespace os
