// The binary field types (I, B, Y, T) and F in tables and orders, against the `typesx` fixture of
// an independent engine: values read as it reads them, orders keyed numerically (date-time for
// T) so that numbers and stamps seek, our build stores the very keys it stored, and orders we
// maintain through changes stay equal to a fresh build.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "internal/cdx_cursor.h"
#include "internal/field_codec.h"
#include "platform/table/copy_to.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/structure_copy.h"
#include "platform/table/tests/cdx_expected.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"

namespace table {
namespace {

using os::testing::ScratchFolder;
using xbase::Value;

using Entries = std::vector<std::pair<std::string, std::uint32_t>>;

// Every entry of tag `name` in the bag at `path`, top to bottom.
Entries entriesOf(const std::string& path, const testing::ExpectedTag& tag) {
  cdx::Status st = cdx::Status::kOk;
  auto file = cdx::CdxFile::open(path, &st);
  EXPECT_NE(file, nullptr) << path;
  if (!file) return {};
  const cdx::TagInfo* info = file->findTag(tag.name);
  EXPECT_NE(info, nullptr) << tag.name;
  if (!info) return {};
  cdx::CdxCursor cursor(file.get(), *info, static_cast<cdx::KeyType>(tag.keyType));
  Entries out;
  for (bool ok = cursor.goTop(); ok; ok = cursor.next())
    out.emplace_back(std::string(cursor.key()), cursor.recno());
  EXPECT_EQ(cursor.status(), cdx::Status::kOk);
  return out;
}

std::vector<OrderSpec> specsOf(const std::vector<testing::ExpectedTag>& tags) {
  std::vector<OrderSpec> specs;
  for (const auto& t : tags) {
    specs.emplace_back(t.name, t.key, t.forExpr, t.unique);
    specs.back().descending = t.descending;
  }
  return specs;
}

// "HH:MM:SS" of the time part of a T field.
std::string timeOf(const FieldDescriptor& f, const std::string& record) {
  double days = stampDays(f, record.data());
  auto ms = std::llround((days - std::floor(days)) * 86400000.0);
  char text[40];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", ms / 3600000, ms / 60000 % 60,
                ms / 1000 % 60);
  return text;
}

TEST(ForeignTypes, ReadsEveryValueAsTheOtherEngine) {
  ScratchFolder dir;
  WorkArea w;
  w.use(testing::copyDbaseFixture(dir, "typesx.dbf"), {}, {false, true});
  std::ifstream in(testing::dbaseFixture("typesx.values.txt"));
  std::string line;
  std::uint32_t records = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::uint32_t recno = 0;
    words >> recno;
    SCOPED_TRACE(line);
    w.goTo(recno);
    ASSERT_EQ(w.recNo(), recno);
    ++records;
    std::string word, name, date, time;
    words >> word;
    EXPECT_EQ(w.deleted(), word == "*");
    name = word == "*" ? (words >> name, name) : word;
    double inum, bnum, ynum, fnum;
    words >> inum >> bnum >> ynum >> date >> time >> fnum;
    std::string dat;
    words >> dat;
    EXPECT_EQ(xbase::trimRight(w.fieldGet("NAME").asString()), name);
    EXPECT_EQ(w.fieldGet("INUM").asNumber(), inum);
    EXPECT_NEAR(w.fieldGet("BNUM").asNumber(), bnum, 0.005);
    EXPECT_NEAR(w.fieldGet("YNUM").asNumber(), ynum, 0.00005);
    EXPECT_NEAR(w.fieldGet("FNUM").asNumber(), fnum, 0.0005);
    EXPECT_EQ(xbase::DTOS(w.fieldGet("TSTAMP").asDate()).substr(0, 8),
              date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2));
    int pos = w.fieldPos("TSTAMP");
    std::string record(w.file()->recordLength(), '\0');
    std::string raw = w.fieldGetRaw(pos);
    std::copy(raw.begin(), raw.end(), record.begin() + w.fieldInfo(pos)->offset);
    // The engine leaves the seconds out when they are 0.
    EXPECT_EQ(timeOf(*w.fieldInfo(pos), record), time.size() == 5 ? time + ":00" : time);
    Value d = w.fieldGet("DAT");
    EXPECT_EQ(d.asDate().empty() ? "" : xbase::DTOS(d.asDate()), dat);
  }
  EXPECT_EQ(records, 400u);
  EXPECT_EQ(records, w.lastRec());
}

// The value a seek line asks for, as a program gives it: a number, a date for a stamp at
// midnight, the number of days for a stamp with a time, text.
Value seekValue(const testing::ExpectedSeek& s) {
  if (s.type == 'N') return std::stod(s.value);
  if (s.type == 'T') {
    double days = testing::stampDays(s.value);
    if (days == std::floor(days)) return xbase::Date::fromJulian(static_cast<std::int64_t>(days));
    return days;
  }
  return xbase::cp1252ToUtf8(s.value);
}

TEST(ForeignTypes, TheOtherEnginesOrdersAreTypedAndSeekThroughTheArea) {
  ScratchFolder dir;
  testing::copyDbaseFixture(dir, "typesx.cdx");
  WorkArea w;
  w.use(testing::copyDbaseFixture(dir, "typesx.dbf"), {}, {false, true});
  auto expected = testing::readExpected("typesx");
  ASSERT_EQ(expected.size(), 8u);
  ASSERT_EQ(w.orderCount(), 8);
  for (const auto& tag : expected) {
    SCOPED_TRACE("tag " + tag.name);
    ASSERT_TRUE(w.setOrder(tag.name));
    EXPECT_EQ(w.orderInfo()->keyType, tag.keyType);
    std::vector<std::uint32_t> order;
    for (w.goTop(); !w.eof(); w.skip()) order.push_back(w.recNo());
    EXPECT_EQ(order, tag.order);
    for (const auto& s : tag.seeks) {
      SCOPED_TRACE((s.soft ? "soft seek " : "seek ") + s.value);
      EXPECT_EQ(w.seek(seekValue(s), s.soft), s.found);
      EXPECT_EQ(w.eof() ? 0u : w.recNo(), s.recno);
    }
  }
}

// Our build from the key texts stores the other engine's keys, byte for byte, in its order.
TEST(ForeignTypes, OurBuildStoresTheOtherEnginesKeys) {
  ScratchFolder dir;
  std::string theirs = testing::copyDbaseFixture(dir, "typesx.cdx");
  std::string table = dir / "ours.dbf";
  std::filesystem::copy_file(testing::dbaseFixture("typesx.dbf"), table);
  auto expected = testing::readExpected("typesx");
  WorkArea w;
  w.use(table, {}, {false, false});
  ASSERT_EQ(createOrders(w, "", specsOf(expected)), CreateResult::kOk);
  w.close();
  for (const auto& tag : expected) {
    SCOPED_TRACE("tag " + tag.name);
    Entries ours = entriesOf(dir / "ours.cdx", tag);
    EXPECT_EQ(ours.size(), 400u);
    EXPECT_EQ(ours, entriesOf(theirs, tag));
  }
}

// The fixture's records written into a table of our own with the VFP types (Y currency, T
// stamps) give the other engine's orders and seeks.
TEST(ForeignTypes, ATableWeWriteGivesTheOtherEnginesOrders) {
  ScratchFolder dir;
  WorkArea theirs;
  theirs.use(testing::copyDbaseFixture(dir, "typesx.dbf"), {}, {false, true});
  std::string table = dir / "ours.dbf";
  ASSERT_TRUE(createTable(table, {{"NAME", 'C', 10, 0},
                                  {"INUM", 'I', 4, 0},
                                  {"BNUM", 'B', 8, 2},
                                  {"YNUM", 'Y', 8, 4},
                                  {"TSTAMP", 'T', 8, 0},
                                  {"FNUM", 'F', 12, 3},
                                  {"DAT", 'D', 8, 0}}));
  WorkArea w;
  w.use(table, {}, {false, false});
  for (theirs.goTop(); !theirs.eof(); theirs.skip()) {
    ASSERT_TRUE(w.append());
    for (const char* name : {"NAME", "INUM", "BNUM", "YNUM", "FNUM", "DAT"})
      w.fieldPut(name, theirs.fieldGet(name));
    w.fieldPutRaw(w.fieldPos("TSTAMP"), theirs.fieldGetRaw(theirs.fieldPos("TSTAMP")));
    if (theirs.deleted()) w.deleteRecord();
  }
  auto expected = testing::readExpected("typesx");
  ASSERT_EQ(createOrders(w, "", specsOf(expected)), CreateResult::kOk);
  w.close();
  cdx::Status st = cdx::Status::kOk;
  auto file = cdx::CdxFile::open(dir / "ours.cdx", &st);
  ASSERT_NE(file, nullptr);
  for (const auto& tag : expected) testing::expectTagMatches(*file, tag);
}

// Other engines scale binary integers by the descriptor's decimals: Y fields we create carry
// the 4 they imply, and copies keep the fixture's scaled 8-byte integer (I 8,4) as it is.
TEST(ForeignTypes, CreatedAndCopiedBinaryNumbersKeepTheirScale) {
  ScratchFolder dir;
  ASSERT_TRUE(createTable(dir / "money.dbf", {{"PRICE", 'Y', 0, 0}}));
  std::string created = ScratchFolder::readFile(dir / "money.dbf");
  EXPECT_EQ(created[32 + 11], 'Y');
  EXPECT_EQ(created[32 + 16], 8);
  EXPECT_EQ(created[32 + 17], 4);

  WorkArea theirs;
  theirs.use(testing::copyDbaseFixture(dir, "typesx.dbf"), {}, {false, false});
  theirs.goTo(1);
  theirs.fieldPut("YNUM", -38.5085);
  ASSERT_TRUE(copyStructure(theirs, dir / "empty.dbf"));
  ASSERT_TRUE(copyTo(theirs, dir / "copy.dbf"));
  for (const char* copy : {"empty.dbf", "copy.dbf"}) {
    SCOPED_TRACE(copy);
    WorkArea w;
    w.use(dir / copy);
    for (const char* name : {"INUM", "BNUM", "YNUM"}) {
      const FieldDescriptor* ours = w.fieldInfo(w.fieldPos(name));
      const FieldDescriptor* original = theirs.fieldInfo(theirs.fieldPos(name));
      EXPECT_EQ(ours->type, original->type) << name;
      EXPECT_EQ(ours->width, original->width) << name;
      EXPECT_EQ(ours->decimals, original->decimals) << name;
    }
  }
  WorkArea w;
  w.use(dir / "copy.dbf");
  w.goTo(1);
  EXPECT_EQ(w.fieldGet("YNUM").asNumber(), -38.5085);
  theirs.goTo(1);
  EXPECT_EQ(w.fieldGetRaw(w.fieldPos("YNUM")), theirs.fieldGetRaw(theirs.fieldPos("YNUM")));
}

// Appends, replacements and deletions through the other engine's orders leave every order as a
// fresh build of the changed table stores it.
TEST(ForeignTypes, MaintainedOrdersEqualAFreshBuild) {
  ScratchFolder dir;
  std::string bag = testing::copyDbaseFixture(dir, "typesx.cdx");
  std::string table = testing::copyDbaseFixture(dir, "typesx.dbf");
  auto expected = testing::readExpected("typesx");
  {
    WorkArea w;
    w.use(table, {}, {false, false});
    for (std::uint32_t r = 3; r <= 400; r += 7) {
      w.goTo(r);
      w.fieldPut("INUM", static_cast<double>(r % 2 ? -7 * static_cast<int>(r) : 99));
      w.fieldPut("BNUM", r * 1.25 - 300);
      w.fieldPut("YNUM", r / 3.0);
      w.fieldPut("TSTAMP", xbase::Date::fromYmd(1995 + static_cast<int>(r % 30), 6, 15));
      w.fieldPut("FNUM", -static_cast<double>(r) / 8);
      if (r % 5 == 0) w.deleteRecord();
    }
    for (int i = 0; i < 20; ++i) {
      w.append();
      w.fieldPut("NAME", "NEW" + std::to_string(i));
      w.fieldPut("INUM", static_cast<double>(i * 1000 - 7000));
      w.fieldPut("BNUM", i * 0.5);
      w.fieldPut("YNUM", -i * 2.5);
      w.fieldPut("TSTAMP", xbase::Date::fromYmd(2010, 6, 15));
      w.fieldPut("FNUM", i * 12.345);
      w.fieldPut("DAT", i % 3 ? xbase::Date::fromYmd(2000, 1, 1 + i) : xbase::Date());
    }
    w.close();
  }
  std::string fresh = dir / "fresh.dbf";
  std::filesystem::copy_file(table, fresh);
  WorkArea f;
  f.use(fresh, {}, {false, false});
  f.clearIndex();
  ASSERT_EQ(createOrders(f, dir / "rebuilt", specsOf(expected)), CreateResult::kOk);
  f.close();
  for (const auto& tag : expected) {
    SCOPED_TRACE("tag " + tag.name);
    Entries maintained = entriesOf(bag, tag);
    EXPECT_EQ(maintained.size(), 420u);
    EXPECT_EQ(maintained, entriesOf(dir / "rebuilt.cdx", tag));
  }
}

}  // namespace
}  // namespace table
