// The shipped QSL work tables: each shipped QSL form opens over its empty table, and a table that
// lacks a field is made anew while a complete one keeps its records.
#include <gtest/gtest.h>

#include "data/qsl_work_tables.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/report/rp_report.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"

namespace qsl {
namespace {

// The list form appears twice under the same source name, once over qsl_sort and once over
// qsl_adif, so it has to open over either table.
TEST(QslWorkTables, EachShippedFormOpensOverItsShippedEmptyTable) {
  struct Case {
    const char *form, *source, *table;
  } cases[] = {{"QSL_FORM/qsl_labels.rpt", "Qsl_Sort", "qsl_sort"},
               {"QSL_FORM/qsl_multi_labels.rpt", "QslMulti", "qslMulti"},
               {"LST_FORM/qsl_list.rpt", "Qsl_Sort", "qsl_sort"},
               {"LST_FORM/qsl_list.rpt", "Qsl_Sort", "qsl_adif"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    // The pair maps the source name used inside the form to the table file that stands in for it,
    // looked up in the build's resource folder.
    report::RpReport r(nullptr, std::string(VELMAR_SOURCE_DIR "/resources/") + c.form,
                       VELMAR_BUILD_RESOURCES, {{c.source, c.table}});
    EXPECT_TRUE(r.IsValid());
    r.Close();
  }
  table::WorkArea multi;
  multi.use(std::string(VELMAR_BUILD_RESOURCES "/qslMulti.dbf"), {},
            {.shared = true, .readOnly = true});
  // Field positions count from 1, so equality with fcount() says SPEZ8 is the last field.
  EXPECT_EQ(multi.fieldPos("SPEZ8"), multi.fcount());
  EXPECT_EQ(multi.lastRec(), 0u);
}

TEST(QslWorkTables, AnIncompleteTableIsMadeAnewAndACompleteOneKept) {
  os::testing::ScratchFolder folder;
  const std::string path = folder / "qsl_sort.dbf";
  // With CALLSIGN as its only field the table lacks the rest of the layout, DXCCMGR among them.
  ASSERT_TRUE(table::createTable(path, {{"CALLSIGN", 'C', 10}}));
  ASSERT_TRUE(data::ensureWorkTable(path, data::qslSortLayout()));
  {
    table::WorkArea t;
    t.use(path, {}, {.shared = false});
    EXPECT_NE(t.fieldPos("DXCCMGR"), 0);
    // This record is the marker: had the second ensureWorkTable() made the table anew, lastRec()
    // would be 0.
    t.append();
  }
  ASSERT_TRUE(data::ensureWorkTable(path, data::qslSortLayout()));
  table::WorkArea t;
  t.use(path, {}, {.shared = true, .readOnly = true});
  EXPECT_EQ(t.lastRec(), 1u);
}

}  // namespace
}  // namespace qsl
