// The run's field positions: the same answers as the table's look-up by name, for names that
// share an address (a name built anew in one buffer) as for the literals of every record.
#include "import/field_positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

}  // namespace
}  // namespace qsoimport
