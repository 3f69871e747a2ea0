// The country records a run keeps per prefix pointer: what the relation and the walk along the
// reference read, and read again once the country table changed.
#include "import/country_records.h"

#include <gtest/gtest.h>

#include "import/tests/import_fixture.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "radio/prefix.h"

namespace qsoimport {
namespace {

class CountryRecordsTest : public testing::ImportTest {};

TEST_F(CountryRecordsTest, KeptUntilTheCountryTableChanges) {
  QSOIMPORT* w = open("_IMPORTADIF");
  ASSERT_TRUE(w);
  data::LA& la = *w->countries();
  data::LAZ& laz = *w->prefixes();
  ASSERT_TRUE(la.used() && laz.used());
  bool moved = true;
  const std::uint32_t recno = radio::findPrefixRecord("DL1ABC", *w->synonyms(), laz, moved);
  ASSERT_NE(recno, 0u);
  // What the search with its move gives.
  ASSERT_EQ(radio::SRCH_DXC("DL1ABC", *w->synonyms(), laz), recno);
  const std::uint32_t first = la.recNo();
  const std::string dxcc = la.fieldGet("DXCC").asString();

  CountryRecords records;
  FieldPositions fields;
  fields.reset(&la.area());
  const std::vector<CountryRecord>& read = records.of(recno, moved, laz, la, fields);
  ASSERT_FALSE(read.empty());
  EXPECT_EQ(read.front().dxcc.asString(), dxcc);
  EXPECT_EQ(records.of(recno, false, laz, la, fields).front().zone.asString(),
            read.front().zone.asString());

  {
    table::WorkArea other;
    other.use(la.area().path(), "", {.shared = true});
    other.goTo(first);
    ASSERT_TRUE(other.rlock());
    other.fieldPut("ZN", xbase::Value("77"));
    other.unlock();
  }
  la.goTop();  // away from the record: only a fresh read finds it again
  const std::vector<CountryRecord>& again = records.of(recno, false, laz, la, fields);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again.front().zone.asString(), "77");
  EXPECT_EQ(again.front().dxcc.asString(), dxcc);
}

}  // namespace
}  // namespace qsoimport
