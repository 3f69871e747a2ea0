/*
 * Checks copyTableFile on tables in a scratch folder: a copy made while other work areas have the
 * source open, and the error reported when a lock, an exclusive open, a held target, an absent
 * source or a damaged header prevents one. The fixture writes and closes a fifty-record table with
 * a memo field before each test. The tests then open work areas on it to set up the sharing state
 * under which the copy runs.
 */
#include "platform/table/copy_file.h"
#include "internal/table_file.h"

#include <gtest/gtest.h>

#include "platform/table/create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace table {
namespace {

using testing::ScratchFolder;

class CopyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source = dir / "log.dbf";
    EXPECT_TRUE(createTable(source, {{"CALLSIGN", 'C', 10, 0}, {"NOTE", 'M', 10, 0}}));
    WorkArea w;
    // The two options are shared and readOnly, so this opens exclusively for writing and has to be
    // closed before the tests open the table shared.
    w.use(source, {}, {false, false});
    for (int i = 0; i < 50; ++i) {
      w.append();
      w.fieldPut(1, "DL" + std::to_string(i));
    }
    w.close();
    dir.write("log.fpt", std::string(640, '\x07'));  // stands for the memo file's bytes
  }
  testing::MemoryMemos memos;
  ScratchFolder dir;
  std::string source;
};

TEST_F(CopyFileTest, CopiesTableAndMemoByteForByteWhileOthersRead) {
  WorkArea reader, writer;
  reader.use(source, {}, {true, true});
  writer.use(source);  // open shared for writing, but holding no lock
  dir.write("copy.fpt", "old");
  ASSERT_TRUE(copyTableFile(source, dir / "copy"));
  EXPECT_EQ(dir.read("copy.dbf"), dir.read("log.dbf"));
  EXPECT_EQ(dir.read("copy.fpt"), dir.read("log.fpt"));
  // The lock lasted for the copy only.
  EXPECT_TRUE(writer.rlock(1));
}

TEST_F(CopyFileTest, RefusedWhileAWriterHoldsALockOrTheTableIsExclusive) {
  xbase::Error error;
  {
    WorkArea writer;
    writer.use(source);
    ASSERT_TRUE(writer.rlock(7));
    EXPECT_FALSE(copyTableFile(source, dir / "copy.dbf", &error));
    EXPECT_EQ(error.kind, xbase::ErrorKind::kLockFailed);
    writer.unlock();
    writer.goTo(3);
    writer.fieldPut(1, "AUTO");  // the automatic lock of a pending write
    EXPECT_FALSE(copyTableFile(source, dir / "copy.dbf", &error));
  }
  {
    WorkArea owner;
    owner.use(source, {}, {false, false});
    EXPECT_FALSE(copyTableFile(source, dir / "copy.dbf", &error));
    EXPECT_EQ(error.kind, xbase::ErrorKind::kOpenFailed);
    EXPECT_EQ(error.osCode, 32);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "copy.dbf"));

  // A target someone holds stays; a missing table is reported as such.
  ASSERT_TRUE(copyTableFile(source, dir / "copy.dbf"));
  WorkArea target;
  target.use(dir / "copy.dbf");
  EXPECT_FALSE(copyTableFile(source, dir / "copy.dbf", &error));
  // Code 32 also came back for the held source above; the kind tells the two apart, kOpenFailed
  // for the source and kCreateFailed for the target.
  EXPECT_EQ(error.kind, xbase::ErrorKind::kCreateFailed);
  EXPECT_EQ(error.osCode, 32);
  EXPECT_FALSE(copyTableFile(dir / "none.dbf", dir / "x.dbf", &error));
  EXPECT_EQ(error.osCode, 2);
}

TEST_F(CopyFileTest, ADamagedTableIsNotCopied) {
  // The length 10 is given because the bytes include zeros, at which construction from a plain
  // literal would stop.
  dir.write("bad.dbf", std::string("\x03\x7c\x01\x01\x05\x00\x00\x00\xff\xff", 10));
  xbase::Error error;
  EXPECT_FALSE(copyTableFile(dir / "bad.dbf", dir / "copy.dbf", &error));
  EXPECT_EQ(error.kind, xbase::ErrorKind::kCorrupt);
}

}  // namespace
}  // namespace table
