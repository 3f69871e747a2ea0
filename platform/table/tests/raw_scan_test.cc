#include "platform/table/raw_scan.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <thread>

#include "internal/raw_scan.h"
#include "platform/table/create.h"
#include "platform/table/record_bytes.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace table {
namespace {

using testing::ScratchFolder;

class RawScanTest : public ::testing::Test {
 protected:
  // CALL C6, BAND N3, TEXT C4; records (raw text bytes) with the given deletion marks.
  std::string make(std::uint8_t language, const std::vector<std::string>& texts,
                   const std::vector<bool>& deleted) {
    std::string path = dir / "t.dbf";
    EXPECT_TRUE(createTable(path, {{"CALL", 'C', 6, 0}, {"BAND", 'N', 3, 0}, {"TEXT", 'C', 4, 0}}));
    {
      WorkArea w;
      w.use(path, {}, {false, false});
      for (std::size_t i = 0; i < texts.size(); ++i) {
        w.append();
        w.fieldPut(1, "K" + std::to_string(i + 1));
        w.fieldPut(2, static_cast<int>(i + 1) * 10);
        w.fieldPutRaw(3, texts[i]);
        if (deleted[i]) w.deleteRecord();
      }
    }
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    std::fseek(f, 29, SEEK_SET);
    std::fputc(language, f);
    std::fclose(f);
    return path;
  }
  // Opens in `w` a new table `name` of records 1..n, each holding its number in N; every
  // `deletedEvery`-th one deleted (none for 0). Returns its path.
  std::string numbered(WorkArea& w, const std::string& name, int n, int deletedEvery) {
    std::string path = dir / name;
    EXPECT_TRUE(createTable(path, {{"N", 'N', 6, 0}}));
    w.use(path, {}, {false, false});
    for (int i = 1; i <= n; ++i) {
      w.append();
      w.fieldPut(1, i);
      if (deletedEvery > 0 && i % deletedEvery == 0) w.deleteRecord();
    }
    return path;
  }
  ScratchFolder dir;
};

TEST_F(RawScanTest, ReadsRecordsInFileOrderWithOffsetsAndMarks) {
  WorkArea w;
  w.use(make(0x03, {"\x84\xE4", "ab", "cd"}, {false, true, false}));
  RawScan scan(w);
  EXPECT_EQ(scan.headerLength(), 32u + 3 * 32 + 1);
  EXPECT_EQ(scan.recordLength(), 14u);
  EXPECT_EQ(scan.fieldOffset(1), 1u);
  EXPECT_EQ(scan.fieldOffset(3), 10u);
  EXPECT_EQ(scan.fieldOffset(4), 0u);
  std::vector<std::string> seen;
  while (scan.next())
    seen.push_back(std::to_string(scan.recNo()) + (scan.live() ? " " : "*") +
                   std::string(scan.field(2)) + "|" + std::string(scan.field(3)));
  EXPECT_EQ(seen, (std::vector<std::string>{"1  10|\x84\xE4  ", "2* 20|ab  ", "3  30|cd  "}));
  EXPECT_FALSE(scan.next());
}

TEST_F(RawScanTest, OemTablesReadAsAnsi) {
  WorkArea w;
  w.use(make(0x01, {"\x84\x94\x81", "x"}, {false, false}));  // ä ö ü in code page 437
  RawScan scan(w);
  ASSERT_TRUE(scan.next());
  EXPECT_EQ(scan.field(3), "\xE4\xF6\xFC ");
  EXPECT_EQ(scan.text(3), "äöü ");
  EXPECT_EQ(scan.record().substr(0, 10), " K1     10");
}

// A long scan reads blocks ahead on a thread of its own: every record comes in order with its
// bytes, and a record written meanwhile through another work area comes as written, also where
// the block it lies in was read ahead before the write. Blocks are 256 records whichever thread
// reads them: the writes go to the block after the current one.
TEST_F(RawScanTest, ReadsAheadInOrderAndSeesRecordsWrittenMeanwhile) {
  const std::string path = dir / "long.dbf";
  ASSERT_TRUE(createTable(path, {{"CALL", 'C', 6, 0}}));
  {
    WorkArea w;
    w.use(path, {}, {false, false});
    for (int i = 1; i <= 3000; ++i) {
      w.append();
      w.fieldPut(1, "K" + std::to_string(i));
    }
  }
  ReadAheadSizes& sizes = readAheadSizes();
  const ReadAheadSizes kept = sizes;
  sizes = {0, 7 * 256};
  WorkArea w, other;
  w.use(path, {}, {.shared = true});
  other.use(path, {}, {.shared = true});
  RawScan scan(w);
  const std::map<std::uint32_t, std::uint32_t> writes = {{1280, 1381}, {2048, 2100}};
  std::uint32_t seen = 0;
  while (scan.next()) {
    ASSERT_EQ(scan.recNo(), ++seen);
    if (auto write = writes.find(seen); write != writes.end()) {
      other.goTo(write->second);
      other.fieldPut(1, "DL1ABC");
      other.skip(0);  // writes the record
    }
    const std::string call = seen == 1381 || seen == 2100 ? "DL1ABC" : "K" + std::to_string(seen);
    ASSERT_EQ(scan.field(1), call + std::string(6 - call.size(), ' ')) << seen;
  }
  EXPECT_EQ(seen, 3000u);
  sizes = kept;
}

// The parts of one pass, each on a thread of its own, read straight from the file: every record
// of its range in order (blocks of 256 records), OEM text as ANSI, a range
// beyond the file cut at its end; the area's changed record is written first, and a range with
// appends the area still holds is not scanned.
TEST_F(RawScanTest, RangeScansReadTheirRecordsOnThreadsOfTheirOwn) {
  const std::string path = dir / "parts.dbf";
  ASSERT_TRUE(createTable(path, {{"CALL", 'C', 6, 0}, {"TEXT", 'C', 1, 0}}));
  {
    WorkArea w;
    w.use(path, {}, {false, false});
    for (int i = 1; i <= 3000; ++i) {
      w.append();
      w.fieldPut(1, "K" + std::to_string(i));
      w.fieldPutRaw(2, i == 1 ? "\x84" : "x");  // ä in code page 850
    }
  }
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  std::fseek(f, 29, SEEK_SET);
  std::fputc(0x02, f);
  std::fclose(f);
  ReadAheadSizes& sizes = readAheadSizes();
  const ReadAheadSizes kept = sizes;
  sizes = {0, 8 * 256, 8 * 256};
  WorkArea w;
  w.use(path, {}, {.shared = true});
  w.goTo(1500);
  w.fieldPut(1, "DL1ABC");  // in the buffer until a scan writes it
  RangeScan low(w, 1, 1500), high(w, 1501, 9999, false);
  ASSERT_TRUE(low.stored() && high.stored());
  EXPECT_FALSE(low.ansi());
  std::vector<std::string> calls(3001);
  std::uint32_t lowLast = 0, highLast = 0;
  const auto read = [&](RangeScan& scan, std::uint32_t& last) {
    while (scan.next()) {
      if (scan.recNo() != last + 1 && last != 0) return;
      last = scan.recNo();
      calls[last] = std::string(scan.record().substr(1, 6));
    }
  };
  std::thread other([&] { read(high, highLast); });
  read(low, lowLast);
  other.join();
  EXPECT_EQ(lowLast, 1500u);
  EXPECT_EQ(highLast, 3000u);
  for (std::uint32_t r : {2u, 1499u, 1501u, 1756u, 3000u})
    EXPECT_EQ(calls[r], "K" + std::to_string(r) + std::string(5 - std::to_string(r).size(), ' '));
  EXPECT_EQ(calls[1500], "DL1ABC");
  RangeScan first(w, 1, 1);
  ASSERT_TRUE(first.next());
  EXPECT_EQ(first.record().substr(7, 1), "\xE4");
  EXPECT_FALSE(first.next());
  RangeScan none(w, 3001, 4000);
  EXPECT_TRUE(none.stored());
  EXPECT_FALSE(none.next());
  EXPECT_FALSE(low.failed() || high.failed() || none.failed());
  // Records cut off the file while the scan runs end it early, as failed.
  RangeScan cut(w, 1, 3000);
  ASSERT_EQ(::truncate(path.c_str(), w.headerLength() + 1000 * w.recordLength()), 0);
  std::uint32_t before = 0;
  while (cut.next()) ++before;
  EXPECT_LE(before, 1000u);
  EXPECT_TRUE(cut.failed());
  sizes = kept;

  WorkArea held;
  held.use(make(0x03, {"a", "b"}, {false, false}), {}, {false, false});
  held.append();
  held.fieldPut("CALL", "OE1XYZ");
  EXPECT_FALSE(RangeScan(held, 2, 3).stored());
  EXPECT_TRUE(RangeScan(held, 1, 1).stored());
}

TEST_F(RawScanTest, SeesTheAreasPendingChangesAndAppends) {
  WorkArea w;
  w.use(make(0x03, {"a"}, {false}), {}, {false, false});
  w.fieldPut("CALL", "DL1ABC");
  w.append();
  w.fieldPut("CALL", "OE1XYZ");
  RawScan scan(w);
  ASSERT_TRUE(scan.next());
  EXPECT_EQ(scan.field(1), "DL1ABC");
  ASSERT_TRUE(scan.next());
  EXPECT_EQ(scan.field(1), "OE1XYZ");
  EXPECT_FALSE(scan.next());
}

TEST_F(RawScanTest, ReadsAcrossBlocksAndSingleRecordsByNumber) {
  WorkArea w;
  numbered(w, "many.dbf", 700, 100);
  RawScan scan(w);
  std::uint32_t count = 0, live = 0;
  while (scan.next()) {
    ++count;
    live += scan.live();
    ASSERT_EQ(std::stoi(std::string(scan.field(1))), static_cast<int>(scan.recNo()));
  }
  EXPECT_EQ(count, 700u);
  EXPECT_EQ(live, 693u);
  ASSERT_TRUE(scan.read(500));
  EXPECT_FALSE(scan.live());
  EXPECT_EQ(scan.field(1), "   500");
  ASSERT_TRUE(scan.next());
  EXPECT_EQ(scan.recNo(), 501u);
  EXPECT_FALSE(scan.read(701));
  EXPECT_FALSE(scan.read(0));
}

// A record the file holds that cannot be read stops the scan with an error instead of ending it
// as if the table were all read; records cut off the file end it.
TEST_F(RawScanTest, ARecordThatCannotBeReadIsAnErrorAndRecordsCutOffEndTheScan) {
  WorkArea w;
  const std::string path = numbered(w, "cut.dbf", 700, 0);
  w.commit();
  {
    RawScan scan(w);
    ASSERT_TRUE(scan.next());
    // The table's descriptor now refuses reads (as a failing disk does); its size stays.
    const int fd = w.file()->storedRun(1, 1).fd;
    const int saved = ::dup(fd), writeOnly = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(::dup2(writeOnly, fd), 0);
    std::uint32_t seen = 1;
    EXPECT_THROW(while (scan.next())++ seen, xbase::RuntimeError);
    EXPECT_LT(seen, 700u);
    ASSERT_GE(::dup2(saved, fd), 0);
    ::close(saved);
    ::close(writeOnly);
  }
  RawScan scan(w);
  ASSERT_TRUE(scan.next());
  ASSERT_EQ(::truncate(path.c_str(), w.headerLength() + 300 * w.recordLength()), 0);
  std::uint32_t seen = 1;
  while (scan.next()) ++seen;
  EXPECT_LE(seen, 300u);
}

// Records kept from a scan read as the area reads them on that record, whatever it stands on.
TEST_F(RawScanTest, KeptRecordBytesReadAsTheAreaDoes) {
  std::string path = dir / "kept.dbf";
  ASSERT_TRUE(createTable(path, {{"CALL", 'C', 6, 0},
                                 {"PWR", 'N', 7, 2},
                                 {"DATUM", 'D', 8, 0},
                                 {"QSL", 'L', 1, 0},
                                 {"NOTE", 'M', 10, 0}}));
  WorkArea w;
  w.use(path, {}, {false, false});
  w.append();
  w.fieldPut(1, "R\u00fcgen");
  w.fieldPut(2, 12.5);
  w.fieldPut(3, xbase::Date::fromYmd(2024, 2, 29));
  w.fieldPut(4, true);
  w.fieldPut(5, "a memo");
  w.append();  // every field blank
  RawScan scan(w);
  std::vector<std::string> kept;
  while (scan.next()) kept.emplace_back(scan.record());
  ASSERT_EQ(kept.size(), 2u);

  RecordBytes bytes(w);
  for (std::uint32_t r = 1; r <= 2; ++r) {
    w.goTo(3 - r);  // the area elsewhere
    bytes.view(kept[r - 1]);
    w.goTo(r);
    for (int pos = 1; pos <= 5; ++pos) {
      EXPECT_EQ(bytes.fieldGet(pos), w.fieldGet(pos)) << r << " " << pos;
      EXPECT_EQ(bytes.fieldGetRaw(pos), w.fieldGetRaw(pos)) << r << " " << pos;
    }
    EXPECT_EQ(bytes.fieldGet("datum"), w.fieldGet("DATUM"));
  }
  EXPECT_EQ(bytes.fieldPos("QSL"), 4);
  EXPECT_TRUE(bytes.fieldGet(6).isNil());
  EXPECT_EQ(bytes.fieldGetRaw(0), "");
  EXPECT_THROW(bytes.fieldGet("NOSUCH"), xbase::RuntimeError);
}

}  // namespace
}  // namespace table
