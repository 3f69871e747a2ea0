// Keys another engine computes differently. Dates at the edges follow the runtime's arithmetic
// (the empty date plus days, and a date past 9999-12-31, are the empty date) in builds, seeks and
// maintenance alike; a tag that holds a record under another key than ours is reported damaged
// by the change that misses it, fails to open from then on, and is built again.
#include <gtest/gtest.h>

#include "internal/bag.h"
#include "internal/cdx_builder.h"
#include "internal/cdx_cursor.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/orders.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"

namespace table {
namespace {

using os::testing::ScratchFolder;
using xbase::Date;

const Date kLast = Date::fromYmd(9999, 12, 31);

// DAT of records 1-4: empty, the last date, the day before it, an ordinary day.
std::string makeDatedTable(const ScratchFolder& dir) {
  std::string path = dir / "edges.dbf";
  EXPECT_TRUE(createTable(path, {{"DAT", 'D', 8, 0}}));
  WorkArea w;
  w.use(path);
  for (Date d : {Date(), kLast, Date::fromYmd(9999, 12, 30), Date::fromYmd(2020, 5, 1)}) {
    w.append();
    w.fieldPut("DAT", d);
  }
  w.close();
  return path;
}

// The key of every record in stored order, and whether each is the date key of DAT + 1 as the
// runtime computes it.
void expectRuntimeKeys(WorkArea& w) {
  auto [bag, order] = w.orderAt(w.order());
  cdx::CdxCursor cursor(bag->file.get(), order->tag, order->type);
  int n = 0;
  for (bool ok = cursor.goTop(); ok; ok = cursor.next(), ++n) {
    w.goTo(cursor.recno());
    Date plusOne = w.fieldGet("DAT").asDate() + 1;
    EXPECT_EQ(std::string(cursor.key()), cdx::dateKey(plusOne)) << "record " << cursor.recno();
  }
  EXPECT_EQ(n, static_cast<int>(w.lastRec()));
}

TEST(ForeignKeys, DatesAtTheEdgesKeyAsTheRuntimeComputesThem) {
  ScratchFolder dir;
  WorkArea w;
  w.use(makeDatedTable(dir));
  ASSERT_EQ(createOrders(w, "", {{"PLUS1", "DAT + 1"}}), CreateResult::kOk);
  EXPECT_EQ(w.orderInfo()->keyType, 'D');
  EXPECT_EQ(testing::walk(w), (std::vector<std::uint32_t>{1, 2, 4, 3}));
  expectRuntimeKeys(w);
  EXPECT_TRUE(w.seek(Date()));
  EXPECT_EQ(w.recNo(), 1u);
  EXPECT_TRUE(w.seek(kLast));
  EXPECT_EQ(w.recNo(), 3u);

  // Maintenance computes the same keys: into and out of the empty key.
  w.goTo(4);
  w.fieldPut("DAT", kLast);
  w.goTo(1);
  w.fieldPut("DAT", Date::fromYmd(2000, 1, 1));
  w.goTo(3);
  w.fieldPut("DAT", Date());
  w.commit();
  EXPECT_EQ(testing::walk(w), (std::vector<std::uint32_t>{2, 3, 4, 1}));
  expectRuntimeKeys(w);
}

// The tag PLUS1 with the keys an engine writes that counts on from the empty date (day 0) and
// past the year 9999.
void writeTheirTag(const std::string& bag) {
  cdx::KeyList keys(cdx::kNumericKeyLength);
  keys.add(cdx::numberKey(1), 1);
  keys.add(cdx::numberKey(static_cast<double>(kLast.julian() + 1)), 2);
  keys.add(cdx::dateKey(kLast), 3);
  keys.add(cdx::dateKey(Date::fromYmd(2020, 5, 2)), 4);
  keys.sort();
  std::vector<cdx::TagBuild> tags;
  tags.push_back({{"PLUS1", "DAT + 1", "", false, false, cdx::KeyType::kDate, 8}, std::move(keys)});
  ASSERT_EQ(cdx::writeCdx(bag, tags), cdx::Status::kOk);
}

xbase::ErrorKind kindRaisedBy(const std::function<void()>& body) {
  try {
    body();
  } catch (const xbase::RuntimeError& e) {
    return e.error().kind;
  }
  return xbase::ErrorKind{};
}

TEST(ForeignKeys, ATagHoldingAnotherKeyIsReportedDamagedAndBuiltAgain) {
  ScratchFolder dir;
  std::string table = makeDatedTable(dir);
  writeTheirTag(dir / "edges.cdx");
  {
    WorkArea w;
    w.use(table);
    ASSERT_TRUE(w.setOrder("PLUS1"));
    // Their key and ours agree on record 4: the change is kept quietly.
    w.goTo(4);
    w.fieldPut("DAT", Date::fromYmd(2021, 1, 1));
    w.commit();
    // Record 1 is held under day 1, where we look for the empty date.
    w.goTo(1);
    w.fieldPut("DAT", Date::fromYmd(2000, 1, 1));
    EXPECT_EQ(kindRaisedBy([&] { w.commit(); }), xbase::ErrorKind::kCorrupt);
    w.close();
  }
  xbase::Error error;
  EXPECT_EQ(openBag(dir / "edges.cdx", &error), nullptr);
  EXPECT_EQ(error.kind, xbase::ErrorKind::kCorrupt);

  // Opened again the table leaves the bag out; an order built then replaces it.
  WorkArea w;
  w.use(table);
  EXPECT_EQ(w.orderCount(), 0);
  ASSERT_EQ(createOrders(w, "", {{"PLUS1", "DAT + 1"}}), CreateResult::kOk);
  EXPECT_EQ(testing::walk(w), (std::vector<std::uint32_t>{2, 1, 4, 3}));
  expectRuntimeKeys(w);
}

}  // namespace
}  // namespace table
