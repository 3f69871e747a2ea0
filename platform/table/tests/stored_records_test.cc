// The stored records read by number: the bytes a scan reads, one byte of each of a run of records,
// the bytes as stored in an OEM table; reads past the end of a file another program cut fail
// while the records before still read; records held for appending leave nothing to read.
#include "platform/table/stored_records.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/table/raw_scan.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace table {
namespace {

using testing::ScratchFolder;

// CALL C6, MARK C1: record n holds "K<n>" and '#' where n is a multiple of 7.
std::string makeTable(const ScratchFolder& dir, int records) {
  const std::string path = dir / "marks.dbf";
  EXPECT_TRUE(createTable(path, {{"CALL", 'C', 6, 0}, {"MARK", 'C', 1, 0}}));
  WorkArea w;
  w.use(path, {}, {false, false});
  for (int n = 1; n <= records; ++n) {
    w.append();
    w.fieldPut(1, "K" + std::to_string(n));
    if (n % 7 == 0) w.fieldPut(2, "#");
  }
  return path;
}

TEST(StoredRecords, ReadsWhatAScanReadsAndGathersOneByteOfEach) {
  ScratchFolder dir;
  const std::string path = makeTable(dir, 3000);
  WorkArea w;
  w.use(path, {}, {.shared = true});
  w.goTo(1500);
  w.fieldPut(1, "DL1ABC");  // in the buffer until the records are made
  const StoredRecords stored(w);
  ASSERT_EQ(stored.count(), 3000u);
  EXPECT_TRUE(stored.ansi());
  ASSERT_EQ(stored.recordLength(), w.recordLength());
  RawScan scan(w);
  std::string one(stored.recordLength(), '?');
  while (scan.next()) {
    stored.prefetch(scan.recNo());
    ASSERT_TRUE(stored.read(scan.recNo(), one.data()));
    ASSERT_EQ(one, scan.record()) << scan.recNo();
  }
  EXPECT_EQ(one.substr(1, 6), "K3000 ");
  ASSERT_TRUE(stored.read(1500, one.data()));
  EXPECT_EQ(one.substr(1, 6), "DL1ABC");
  const std::uint32_t markAt = scan.fieldOffset(2);
  std::string marks(2990, '?');
  ASSERT_TRUE(stored.gather(11, 2990, markAt, marks.data()));
  for (std::uint32_t i = 0; i < marks.size(); ++i)
    ASSERT_EQ(marks[i], (11 + i) % 7 == 0 ? '#' : ' ') << 11 + i;
  EXPECT_TRUE(stored.gather(5, 0, markAt, marks.data()));
}

TEST(StoredRecords, ReadsPastTheEndOfAFileCutMeanwhileFail) {
  ScratchFolder dir;
  const std::string path = makeTable(dir, 3000);
  WorkArea w;
  w.use(path, {}, {.shared = true});
  const StoredRecords stored(w);
  ASSERT_EQ(stored.count(), 3000u);
  ASSERT_EQ(::truncate(path.c_str(), w.headerLength() + 1000 * w.recordLength()), 0);
  std::string one(stored.recordLength(), '?');
  EXPECT_TRUE(stored.read(1000, one.data()));
  EXPECT_EQ(one.substr(1, 6), "K1000 ");
  EXPECT_FALSE(stored.read(2500, one.data()));
  std::string marks(3000, '?');
  EXPECT_TRUE(stored.gather(1, 1000, 8, marks.data()));
  EXPECT_FALSE(stored.gather(900, 200, 8, marks.data()));
  EXPECT_FALSE(stored.gather(2000, 1000, 8, marks.data()));
}

TEST(StoredRecords, AnOemTableReadsAsStoredAndHeldAppendsLeaveNothing) {
  ScratchFolder dir;
  const std::string path = makeTable(dir, 20);
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  std::fseek(f, 29, SEEK_SET);
  std::fputc(0x01, f);  // code page 437
  std::fclose(f);
  WorkArea w;
  w.use(path, {}, {false, false});
  w.goTo(3);
  w.fieldPutRaw(1, "\x84\x94");  // ä ö in code page 437
  const StoredRecords oem(w);
  EXPECT_FALSE(oem.ansi());
  std::string one(oem.recordLength(), '?');
  ASSERT_TRUE(oem.read(3, one.data()));
  EXPECT_EQ(one.substr(1, 2), "\x84\x94");

  w.append();
  w.fieldPut(1, "OE1XYZ");
  EXPECT_EQ(StoredRecords(w).count(), 0u);
}

}  // namespace
}  // namespace table
