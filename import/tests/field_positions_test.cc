// The run's field positions: the same answers as the table's look-up by name, for names that
// share an address (a name built anew in one buffer) as for the literals of every record.
#include "import/field_positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "data/log_convert.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace qsoimport {
namespace {

using xbase::Value;

TEST(FieldPositionsTest, AnswersAsTheTableDoesWhateverTheNameLiesIn) {
  os::testing::ScratchFolder folder;
  const std::string one = folder.str() + "/one.dbf", two = folder.str() + "/two.dbf";
  ASSERT_TRUE(table::createTable(one, {{"AWARD1", 'C', 4, 0}, {"AWARD2", 'C', 4, 0}}));
  ASSERT_TRUE(table::createTable(two, {{"AWARD2", 'C', 4, 0}, {"AWARD1", 'C', 4, 0}}));
  table::WorkArea a, b;
  a.use(one, "one");
  b.use(two, "two");
  ASSERT_TRUE(a.append());
  FieldPositions positions;
  positions.reset(&a);
  // One buffer holds each name in turn, as a name built per record does.
  char name[8] = "AWARD1";
  EXPECT_EQ(positions(a, name), 1);
  name[5] = '2';
  EXPECT_EQ(positions(a, name), 2);
  EXPECT_EQ(positions(a, "award1"), 1);
  EXPECT_EQ(positions(a, "NONE"), 0);
  // Another table is looked up by name, never from what was kept for the first.
  EXPECT_EQ(positions(b, "AWARD1"), 2);
  positions.put(a, "AWARD2", Value("x"));
  EXPECT_EQ(positions.get(a, "AWARD2").asString(), "x   ");
  // After a reset the positions are the new table's.
  positions.reset(&b);
  EXPECT_EQ(positions(b, "AWARD1"), 2);
  EXPECT_EQ(positions(b, name), 1);
  // A field the table lacks raises the table's own error.
  EXPECT_ANY_THROW(positions.get(a, "NONE"));
}

// What is written through the positions is what the table's own write stores, byte for byte, and
// a field is blank exactly when its decoded value is (blank text, zero, an empty date), and its
// text read from the bytes is the decoded text.
TEST(FieldPositionsTest, WritesAndBlanksAsTheTableDecodes) {
  os::testing::ScratchFolder folder;
  const std::string file = folder.str() + "/t.dbf";
  ASSERT_TRUE(
      table::createTable(file, {{"TEXT", 'C', 6, 0}, {"NUM", 'N', 4, 0}, {"DAY", 'D', 8, 0}}));
  table::WorkArea area;
  area.use(file, "t");
  ASSERT_TRUE(area.append());
  FieldPositions positions;
  positions.reset(&area);
  for (const Value& v :
       {Value(""), Value("  "), Value("ab"), Value("abcdefgh"), Value("M\u00fcller"),
        Value("\u00e9t\u00e9"), Value(std::string("a\0b", 3))}) {
    positions.put(area, "TEXT", v);
    const std::string ours = area.fieldGetRaw(1);
    area.fieldPut(1, v);
    EXPECT_EQ(ours, area.fieldGetRaw(1)) << v.asString();
    EXPECT_EQ(positions.blank(area, "TEXT"), xbase::TRIM(area.fieldGet(1).asString()).empty())
        << v.asString();
    // Its text from the stored bytes only where they decode to themselves (plain ASCII).
    std::string text = "kept";
    const std::string& given = v.asString();
    const bool ascii =
        std::all_of(given.begin(), given.end(), [](unsigned char c) { return c < 0x80; });
    EXPECT_EQ(positions.plainText(area, "TEXT", text), ascii) << v.asString();
    EXPECT_EQ(text, ascii ? xbase::TRIM(area.fieldGet(1).asString()) : "kept") << v.asString();
  }
  std::string number;
  EXPECT_FALSE(positions.plainText(area, "NUM", number));
  const struct {
    const char* field;
    std::string raw;
    bool blank;
  } stored[] = {{"NUM", "    ", true},     {"NUM", "   0", true},    {"NUM", "  12", false},
                {"NUM", "  10", false},    {"NUM", "0.50", false},   {"NUM", " -0.", true},
                {"DAY", "        ", true}, {"DAY", "2024011", true}, {"DAY", "20240115", false}};
  for (const auto& c : stored) {
    area.fieldPutRaw(area.fieldPos(c.field), c.raw);
    EXPECT_EQ(positions.blank(area, c.field), c.blank) << c.field << " '" << c.raw << "'";
  }
  EXPECT_ANY_THROW(positions.blank(area, "NONE"));
}

// Numbers and dates go in as the bytes the table's own write gives them, by name and by the run's
// field numbers alike; what that write refuses (too wide a number) is refused the same way. A
// number field is blank exactly when its value is zero.
TEST(FieldPositionsTest, NumbersAndDatesAreStoredAsTheTableStoresThem) {
  os::testing::ScratchFolder folder;
  const std::string file = folder.str() + "/t.dbf";
  ASSERT_TRUE(table::createTable(
      file,
      {{"BAND", 'N', 4, 0}, {"POINTS", 'N', 6, 2}, {"QSONBR", 'F', 5, 0}, {"DATUM", 'D', 8, 0}}));
  table::WorkArea area;
  area.use(file, "t");
  ASSERT_TRUE(area.append());
  FieldPositions positions;
  positions.reset(&area);
  const auto day = xbase::Date::fromYmd(2024, 1, 15);
  const struct {
    LogField field;
    Value value;
  } cases[] = {{LogField::kBand, Value(0.0)},     {LogField::kBand, Value(7.0)},
               {LogField::kBand, Value(-5.0)},    {LogField::kBand, Value(2.5)},
               {LogField::kBand, Value(-2.5)},    {LogField::kBand, Value(9999.0)},
               {LogField::kBand, Value(12345.0)}, {LogField::kBand, Value(1e300)},
               {LogField::kPoints, Value(2.5)},   {LogField::kPoints, Value(3.0)},
               {LogField::kQsoNbr, Value(42.0)},  {LogField::kQsoNbr, Value(123456.0)},
               {LogField::kDatum, Value(day)},    {LogField::kDatum, Value(xbase::Date())}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const std::string_view name = logFieldName(c.field);
    const int pos = area.fieldPos(name);
    const std::string what = std::string(name) + ", case " + std::to_string(i);
    area.fieldPutRaw(pos, "x");
    bool refused = false;
    try {
      area.fieldPut(pos, c.value);
    } catch (const std::exception&) {
      refused = true;
    }
    const std::string theirs = area.fieldGetRaw(pos);
    for (int byNumber = 0; byNumber < 2; ++byNumber) {
      area.fieldPutRaw(pos, "x");
      bool ours = false;
      try {
        if (byNumber)
          positions.put(area, c.field, c.value);
        else
          positions.put(area, name, c.value);
      } catch (const std::exception&) {
        ours = true;
      }
      EXPECT_EQ(ours, refused) << what;
      EXPECT_EQ(area.fieldGetRaw(pos), theirs) << what;
    }
    if (refused) continue;
    const Value stored = area.fieldGet(pos);
    const bool zero = stored.isDate() ? stored.asDate().empty() : stored.asNumber() == 0;
    EXPECT_EQ(positions.blank(area, c.field), zero) << what;
  }
  // Bytes no write of ours makes, as another program may have left them: blank as they decode.
  for (const char* raw : {" +3 ", "1-  ", "1 2 ", "ab12", "0.0x", " .5 ", "-0.0", "  - "}) {
    area.fieldPutRaw(1, raw);
    EXPECT_EQ(positions.blank(area, LogField::kBand), area.fieldGet(1).asNumber() == 0) << raw;
  }
}

// Every field the runs name by number is a field of the table an import writes.
TEST(FieldPositionsTest, EveryNumberedFieldIsOneOfTheLogs) {
  const std::vector<table::FieldSpec> layout = data::currentLogLayout();
  for (std::size_t i = 0; i < std::size_t(LogField::kCount); ++i) {
    const std::string_view name = logFieldName(LogField(i));
    EXPECT_TRUE(std::any_of(layout.begin(), layout.end(), [&](const table::FieldSpec& f) {
      return f.name == name;
    })) << name;
  }
}

}  // namespace
}  // namespace qsoimport
