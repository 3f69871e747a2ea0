#include "tools/refdata/design_tables.h"

#include <gtest/gtest.h>

#include "platform/os/testing/scratch_folder.h"
#include "platform/table/work_area.h"

namespace refdata {
namespace {

TEST(DesignTables, TheBandTablesHaveTheMultiBandLayoutAndNoRecords) {
  os::testing::ScratchFolder folder;
  std::string error;
  ASSERT_TRUE(writeDesignTables(folder.str(), &error)) << error;
  struct Case {
    const char* file;
    int fields;
    std::uint32_t recordLength;
    const char* firstBandCall;
    const char* lastBandStatus;
  };
  for (const Case& c : {Case{"Dxcc5bnd.dbf", 44, 336, "CALL80", "DSTATUS10"},
                        Case{"Dxcc9bnd.dbf", 76, 568, "CALL160", "DSTATUS10"}}) {
    SCOPED_TRACE(c.file);
    table::WorkArea t;
    t.use(folder / c.file, "", {.shared = true, .readOnly = true});
    EXPECT_EQ(t.fcount(), c.fields);
    EXPECT_EQ(t.recordLength(), c.recordLength);
    EXPECT_EQ(t.lastRec(), 0u);
    EXPECT_EQ(t.fieldName(1), "DXCC");
    EXPECT_EQ(t.fieldName(2), "LAND_");
    EXPECT_EQ(t.fieldName(3), "DEL_CTRY");
    EXPECT_EQ(t.fieldName(5), c.firstBandCall);
    EXPECT_EQ(t.fieldInfo(7)->type, 'D');
    EXPECT_EQ(t.fieldInfo(9)->type, 'N');
    EXPECT_EQ(t.fieldName(c.fields - 1), c.lastBandStatus);
    EXPECT_EQ(t.fieldName(c.fields), "STATUSMB");
  }
}

}  // namespace
}  // namespace refdata
