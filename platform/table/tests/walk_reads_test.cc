// Reads along a walk in an order, which bring the records of the next steps with the one read
// now: each step still reads its own record, both ways in ascending and descending orders, and a
// change made meanwhile through another work area is seen at the step that reaches it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "internal/table_file.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/table_error.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"

namespace table {
namespace {

using os::testing::ScratchFolder;

constexpr std::uint32_t kWalkRecords = 3000;

// MODE as written to record r: its number.
std::string walkMode(std::uint32_t r) {
  std::string mode = std::to_string(r);
  mode.resize(8, ' ');
  return mode;
}

// Log records whose callsigns follow no record order, so that every step of a walk reads a
// record far from the one before (the reads a walk brings together), with an ascending and a
// descending order on CALLSIGN.
class WalkReads : public ::testing::Test {
 protected:
  WalkReads() : path(dir / "log.dbf") {
    EXPECT_TRUE(createTable(path, testing::logLayout()));
    WorkArea w;
    w.use(path, {}, {false, false});
    std::uint32_t state = 11;
    for (std::uint32_t r = 1; r <= kWalkRecords; ++r) {
      w.append();
      w.fieldPut("CALLSIGN", xbase::Value(testing::scatteredCall(state)));
      w.fieldPut("MODE", xbase::Value(walkMode(r)));
    }
    OrderSpec down("down", "CALLSIGN");
    down.descending = true;
    EXPECT_EQ(createOrders(w, {}, {{"up", "CALLSIGN"}, down}), CreateResult::kOk);
    EXPECT_TRUE(w.commit());
  }
  ScratchFolder dir;
  std::string path;
};

TEST_F(WalkReads, EachStepReadsItsOwnRecordBothWaysInEitherOrder) {
  struct Case {
    const char* order;
    int way;
  };
  for (const Case c : {Case{"up", 1}, Case{"up", -1}, Case{"down", 1}, Case{"down", -1}}) {
    SCOPED_TRACE(std::string(c.order) + (c.way > 0 ? " on" : " back"));
    WorkArea w;
    w.use(path);
    ASSERT_TRUE(w.setOrder(c.order));
    std::vector<std::uint32_t> expected = testing::walk(w);  // reads no record
    ASSERT_EQ(expected.size(), kWalkRecords);
    if (c.way < 0) std::reverse(expected.begin(), expected.end());
    std::vector<std::uint32_t> seen;
    if (c.way > 0)
      w.goTop();
    else
      w.goBottom();
    for (; !w.eof() && !w.bof(); w.skip(c.way)) {
      ASSERT_EQ(w.fieldGet("MODE").asString(), walkMode(w.recNo())) << "at record " << w.recNo();
      seen.push_back(w.recNo());
    }
    EXPECT_EQ(seen, expected);
    // There and back over more records than a walk keeps: the way back reads what the way
    // there kept, then records it no longer keeps.
    w.goTo(expected[1000]);
    for (int i = 0; i < 300; ++i) {
      w.skip(c.way);
      w.fieldGet("MODE");
    }
    for (int i = 0; i < 600; ++i) {
      w.skip(-c.way);
      ASSERT_EQ(w.recNo(), expected[static_cast<std::size_t>(1299 - i)]);
      ASSERT_EQ(w.fieldGet("MODE").asString(), walkMode(w.recNo()));
    }
  }
}

TEST_F(WalkReads, AChangeMadeMeanwhileIsSeenAtTheStepThatReachesIt) {
  WorkArea walker, writer;
  walker.use(path);
  writer.use(path, "writer");
  ASSERT_TRUE(walker.setOrder("up"));
  const std::vector<std::uint32_t> order = testing::walk(walker);
  walker.goTop();
  std::size_t at = 0;
  auto step = [&](std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      walker.skip(1);
      ++at;
      ASSERT_EQ(walker.recNo(), order[at]);
      if (i + 1 < n) walker.fieldGet("MODE");
    }
  };
  // Far enough for the walk to read ahead, then a change to the record three steps on: a field,
  // then the deletion mark; twice, the second time far enough for the walk to read from the file
  // in memory.
  for (int round = 0; round < 4; ++round) {
    step(round == 2 ? 300 : 40);
    ASSERT_EQ(walker.fieldGet("MODE").asString(), walkMode(order[at]));
    const std::uint32_t target = order[at + 3];
    writer.goTo(target);
    ASSERT_TRUE(writer.rlock(target));
    if (round % 2 == 1) {
      writer.deleteRecord();
    } else {
      writer.fieldPut("MODE", xbase::Value("CHANGED"));
    }
    ASSERT_TRUE(writer.commit());
    writer.unlock();
    step(3);
    ASSERT_EQ(walker.recNo(), target);
    if (round % 2 == 1)
      EXPECT_TRUE(walker.deleted());
    else
      EXPECT_EQ(walker.fieldGet("MODE").asString(), "CHANGED ");
  }
}

// Another work area doubles the table in the middle of a walk, past the part of the file the walk
// has in memory: the walk reads the new records as it reaches them.
TEST_F(WalkReads, RecordsAppendedMeanwhileAreReadWhenTheWalkReachesThem) {
  WorkArea walker, writer;
  walker.use(path);
  writer.use(path, "writer");
  ASSERT_TRUE(walker.setOrder("up"));
  walker.goTop();
  std::size_t seen = 0;
  for (; seen < 400; ++seen, walker.skip(1))
    ASSERT_EQ(walker.fieldGet("MODE").asString(), walkMode(walker.recNo()));
  std::uint32_t state = 29;
  for (std::uint32_t r = kWalkRecords + 1; r <= 2 * kWalkRecords; ++r) {
    ASSERT_TRUE(writer.append());
    writer.fieldPut("CALLSIGN", xbase::Value(testing::scatteredCall(state)));
    writer.fieldPut("MODE", xbase::Value(walkMode(r)));
  }
  ASSERT_TRUE(writer.commit());
  std::size_t appended = 0;
  for (; !walker.eof(); ++seen, walker.skip(1)) {
    ASSERT_EQ(walker.fieldGet("MODE").asString(), walkMode(walker.recNo()));
    if (walker.recNo() > kWalkRecords) ++appended;
  }
  EXPECT_GT(appended, kWalkRecords / 2);
}

// Another program cuts the table short in the middle of a walk: the step that reaches a record
// no longer in the file reports it as unreadable, as a read of it does, whether the record's page
// went with it or holds the file's new end.
TEST_F(WalkReads, AStepToARecordCutOffTheFileReportsItUnreadable) {
  const long page = ::sysconf(_SC_PAGESIZE);
  for (const bool pageGone : {true, false}) {
    SCOPED_TRACE(pageGone ? "its page gone" : "in the page of the new end");
    ScratchFolder copy;
    const std::string cut = copy / "log.dbf";
    std::filesystem::copy_file(path, cut);
    std::filesystem::copy_file(dir / "log.cdx", copy / "log.cdx");
    WorkArea w;
    w.use(cut);
    ASSERT_TRUE(w.setOrder("up"));
    const std::vector<std::uint32_t> order = testing::walk(w);
    const off_t header = static_cast<off_t>(w.file()->header().headerLength);
    const off_t length = static_cast<off_t>(w.file()->recordLength());
    auto offset = [&](std::uint32_t r) { return header + static_cast<off_t>(r - 1) * length; };
    // Far enough for the walk to read from the file in memory; the next record is far from the
    // file's start and, for the end's page, lies whole in one page.
    std::size_t at = 400;
    while (order[at + 1] < 100 || (!pageGone && offset(order[at + 1]) % page + length > page)) ++at;
    w.goTop();
    for (std::size_t i = 0; i < at; ++i) {
      w.fieldGet("MODE");
      w.skip(1);
    }
    ASSERT_EQ(w.fieldGet("MODE").asString(), walkMode(order[at]));
    const off_t start = offset(order[at + 1]);
    ASSERT_EQ(::truncate(cut.c_str(), pageGone ? start / page * page : start), 0);
    w.skip(1);
    ASSERT_EQ(w.recNo(), order[at + 1]);
    try {
      w.fieldGet("MODE");
      ADD_FAILURE() << "a record past the end was read";
    } catch (const xbase::RuntimeError& e) {
      EXPECT_EQ(e.error().kind, xbase::ErrorKind::kReadFailed);
    }
  }
}

}  // namespace
}  // namespace table
