// A pass split into parts: the parts cover every record once, in order, begin where asked, are
// not made for small tables nor over records not yet in the file, and a part that throws stops
// the others and is thrown again.
#include "platform/table/scan_parts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/table/create.h"
#include "platform/table/testing/split_passes.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace table {
namespace {

class ScanPartsTest : public ::testing::Test {
 protected:
  // A table of records 1..n, each holding its number in N, opened in `w`.
  void numbered(WorkArea& w, int n, bool commit = true, const std::string& name = "n.dbf") {
    const std::string path = dir / name;
    ASSERT_TRUE(createTable(path, {{"N", 'N', 7, 0}}));
    w.use(path, {}, {false, false});
    for (int i = 1; i <= n; ++i) {
      w.append();
      w.fieldPut(1, i);
    }
    if (commit) {
      ASSERT_TRUE(w.commit());
    }
  }
  static bool split() { return RangeScan::partsSideBySide(2) > 1; }
  testing::ScratchFolder dir;
};

TEST_F(ScanPartsTest, PartsCoverEveryRecordOnceInOrder) {
  if (!split()) GTEST_SKIP() << "one core only";
  testing::SplitSmallTables small;
  struct Case {
    int records;
    std::uint32_t most, align;
  };
  for (const Case c : {Case{2, 4, 1}, Case{7, 3, 1}, Case{1000, 4, 64}, Case{130, 4, 64},
                       Case{100, 4, 64}, Case{5000, 2, 1}}) {
    SCOPED_TRACE(std::to_string(c.records) + " records, " + std::to_string(c.most) + " parts, " +
                 std::to_string(c.align) + " aligned");
    WorkArea w;
    numbered(w, c.records, true, std::to_string(c.records) + ".dbf");
    ScanParts parts(w, c.most, c.align);
    // With fewer cores than parts asked for, a table shorter than two aligned runs may find no
    // second part to begin.
    if (parts.empty() && c.records < 2 * int(c.align) &&
        RangeScan::partsSideBySide(c.most) < c.most)
      continue;
    ASSERT_FALSE(parts.empty());
    EXPECT_LE(parts.size(), c.most);
    std::vector<std::vector<std::uint32_t>> seen(parts.size());
    parts.run([&](std::uint32_t p, RangeScan& scan) {
      while (scan.next()) {
        const std::string_view n = scan.record().substr(1);
        if (std::stoul(std::string(n)) != scan.recNo()) throw std::logic_error("wrong bytes");
        seen[p].push_back(scan.recNo());
      }
    });
    EXPECT_FALSE(parts.failed());
    std::vector<std::uint32_t> all;
    for (std::uint32_t p = 0; p < parts.size(); ++p) {
      ASSERT_FALSE(seen[p].empty()) << p;
      EXPECT_EQ(seen[p].front(), parts.first(p)) << p;
      if (p > 0) {
        EXPECT_EQ(parts.first(p) % c.align, 0u) << p;
      }
      all.insert(all.end(), seen[p].begin(), seen[p].end());
    }
    std::vector<std::uint32_t> want(static_cast<std::size_t>(c.records));
    for (int i = 0; i < c.records; ++i) want[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(all, want);
  }
}

TEST_F(ScanPartsTest, SmallTablesAndRecordsNotYetWrittenAreNotSplit) {
  WorkArea w;
  numbered(w, 100);
  EXPECT_TRUE(ScanParts(w, 4).empty());  // below the size that pays
  testing::SplitSmallTables small;
  EXPECT_TRUE(ScanParts(w, 1).empty());  // one part asked for: the caller's own scan
  WorkArea held;
  numbered(held, 100, false, "held.dbf");  // the exclusive appends still held in this process
  EXPECT_TRUE(ScanParts(held, 4).empty());
}

// Part 1 throws at once; every other part runs until it sees the pass stopping.
TEST_F(ScanPartsTest, APartThatThrowsStopsTheOthersAndIsThrownAgain) {
  if (!split()) GTEST_SKIP() << "one core only";
  testing::SplitSmallTables small;
  WorkArea w;
  numbered(w, 1000);
  ScanParts parts(w, 4);
  ASSERT_GE(parts.size(), 2u);
  std::vector<char> stopped(parts.size(), 0);
  const auto run = [&] {
    parts.run([&](std::uint32_t p, RangeScan&) {
      if (p == 1) throw std::runtime_error("part 1");
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!parts.stopping() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      stopped[p] = parts.stopping();
    });
  };
  EXPECT_THROW(run(), std::runtime_error);
  for (std::uint32_t p = 0; p < parts.size(); ++p)
    if (p != 1) {
      EXPECT_TRUE(stopped[p]) << p;
    }
}

}  // namespace
}  // namespace table
