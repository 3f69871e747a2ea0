/*
 * Writes the design tables and award templates into a scratch folder, then opens them as a program
 * would and compares field names, types and counts with fixed expectations. Each test has its own
 * folder and must write before it opens anything, so a failed write ends the test there with the
 * writer's error text. The first two tests cover tables shipped without records, while the third
 * feeds rows read from a text file to the template writer.
 */
#include "tools/refdata/design_tables.h"

#include <gtest/gtest.h>

#include <vector>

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
  // The larger table adds 32 fields and 232 bytes per record, yet the leading fields and the last
  // two keep their places relative to the start and end.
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
    // Field numbers start at 1, so the last band's status is field 43 of 44 or 75 of 76, just
    // before STATUSMB.
    EXPECT_EQ(t.fieldName(c.fields - 1), c.lastBandStatus);
    EXPECT_EQ(t.fieldName(c.fields), "STATUSMB");
  }
}

TEST(DesignTables, TheDigListAndTheMemberRegistryShipEmpty) {
  os::testing::ScratchFolder folder;
  std::string error;
  ASSERT_TRUE(writeDesignTables(folder.str(), &error)) << error;
  struct Case {
    const char* file;
    std::vector<const char*> fields;
  };
  // File names must match in case too where the file system tells case apart.
  for (const Case& c : {Case{"dig_list.dbf", {"DIGNR", "CALL_AKT", "VORNAME", "DOK"}},
                        Case{"MEMBRDAT.DBF",
                             {"FILE_NAME", "SEARCH_MEM", "MEMBERTEXT", "TO_FIELD", "COPY_NAME",
                              "COPY_DOK", "COPY_REM", "COPY_NBR", "TONE"}}}) {
    SCOPED_TRACE(c.file);
    table::WorkArea t;
    t.use(folder / c.file, "", {.shared = true, .readOnly = true});
    EXPECT_EQ(t.lastRec(), 0u);
    // Only the leading fields are fixed here; further fields after them would still pass.
    ASSERT_GE(t.fcount(), int(c.fields.size()));
    for (std::size_t i = 0; i < c.fields.size(); ++i)
      EXPECT_EQ(t.fieldName(int(i) + 1), c.fields[i]);
  }
}

TEST(DesignTables, TheTemplatesHoldTheShippedRowsInTheirLayout) {
  os::testing::ScratchFolder folder;
  std::vector<TemplateRow> rows;
  std::string error;
  // The rows come from the list in the source tree, not from a fixture, so adding or removing a
  // row there changes the record counts below. The path is joined by literal concatenation, so the
  // macro must be a string literal.
  ASSERT_TRUE(
      readTemplateRows(VELMAR_SOURCE_DIR "/tools/refdata/award_templates.txt", &rows, &error))
      << error;
  ASSERT_TRUE(writeAwardTemplates(folder.str(), rows, &error)) << error;
  struct Case {
    const char* file;
    int fields;
    std::uint32_t records;
    const char* second;
    const char* first;
    const char* last;
  };
  // In each pair the second table has 33 more fields than the first: 44 against 11, and 43 against
  // 10 for the two continent tables.
  for (const Case& c : {Case{"wazsb.dbf", 11, 40, "WAZNAME", "01", "40"},
                        Case{"wazmb.dbf", 44, 40, "WAZNAME", "01", "40"},
                        Case{"wassb.dbf", 11, 50, "WASNAME", "AL", "WY"},
                        Case{"wasmb.dbf", 44, 50, "WASNAME", "AL", "WY"},
                        Case{"wacsb.dbf", 10, 6, "WACNAME", "AF", "SA"},
                        Case{"wacmb.dbf", 43, 6, "WACNAME", "AF", "SA"}}) {
    SCOPED_TRACE(c.file);
    table::WorkArea t;
    t.use(folder / c.file, "", {.shared = true, .readOnly = true});
    EXPECT_EQ(t.fcount(), c.fields);
    EXPECT_EQ(t.fieldName(2), c.second);
    ASSERT_EQ(t.lastRec(), c.records);
    // No goTo comes first: a table just opened stands on record 1.
    EXPECT_EQ(t.fieldGet(1).asString(), c.first);
    EXPECT_NE(t.fieldGet(2).asString().find_first_not_of(' '), std::string::npos);
    t.goTo(c.records);
    EXPECT_EQ(t.fieldGet(1).asString(), c.last);
    // Tables with more than 20 fields carry the band in the name, DSTATUS80, and the others have
    // plain DSTATUS. The ten spaces show that it is stored blank at full width.
    EXPECT_EQ(t.fieldGet("DSTATUS" + std::string(c.fields > 20 ? "80" : "")).asString(),
              std::string(10, ' '));
  }
  table::WorkArea was;
  was.use(folder / "wassb.dbf", "", {.shared = true, .readOnly = true});
  was.goTo(2);  // Alaska
  // The value is compared untrimmed, so DISTRICT must hold exactly this one character.
  EXPECT_EQ(was.fieldGet("DISTRICT").asString(), "7");
}

}  // namespace
}  // namespace refdata
