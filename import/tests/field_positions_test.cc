// The run's field positions: the same answers as the table's look-up by name, for names that
// share an address (a name built anew in one buffer) as for the literals of every record.
#include "import/field_positions.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"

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

}  // namespace
}  // namespace qsoimport
