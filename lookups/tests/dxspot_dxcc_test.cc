// The continent lists of DXSPOTDXCC from small country and special-prefix tables.
#include "lookups/dxspot_dxcc.h"

#include <gtest/gtest.h>

#include "data/reference_layouts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace lookups {
namespace {

// One row of a country or special-prefix table. The two ints go into FIRST_LAND and DEL_CTRY as 1
// or 0.
struct Entity {
  const char* dxcc;
  const char* cn;
  int firstLand, deleted;
};

// Creates the table from the layout's own field structure, then appends the rows in the order
// given. A failed ASSERT_TRUE leaves only this helper, not the test that called it.
void write(const std::string& file, const data::ReferenceLayout& layout,
           std::initializer_list<Entity> rows) {
  ASSERT_TRUE(table::createTable(file, table::structureOf(layout.definition)));
  table::WorkArea area;
  area.use(file, "", table::OpenOptions{false, false});
  for (const Entity& e : rows) {
    area.append();
    area.fieldPut("DXCC", xbase::Value(e.dxcc));
    area.fieldPut("CN", xbase::Value(e.cn));
    area.fieldPut("FIRST_LAND", xbase::Value(e.firstLand));
    area.fieldPut("DEL_CTRY", xbase::Value(e.deleted));
  }
}

TEST(DxSpotDxcc, FirstLandEntitiesOfEachContinentCountryTableFirst) {
  os::testing::ScratchFolder dir;
  const std::string folder = dir.str() + "/";
  // The second DL row has firstLand 0 and Y2 has deleted 1, so neither may add to the EU list: DL
  // appears once and Y2 not at all.
  write(folder + "lan.dbf", data::lanLayout(),
        {{"DL", "EU", 1, 0},
         {"DL", "EU", 0, 0},
         {"Y2", "EU", 1, 1},
         {"JA", "AS", 1, 0},
         {"F", "EU", 1, 0}});
  write(folder + "la1n.dbf", data::la1nLayout(), {{"IT9", "EU", 1, 0}, {"JD1", "AS", 0, 0}});
  {
    // Struck off in the editor while another window held the table: not packed yet.
    table::WorkArea area;
    area.use(folder + "la1n.dbf", "", table::OpenOptions{false, false});
    area.append();
    area.fieldPut("DXCC", xbase::Value("9A"));
    area.fieldPut("CN", xbase::Value("EU"));
    area.fieldPut("FIRST_LAND", xbase::Value(1));
    // The row stays in the file with its deletion mark. Without the mark, 9A would qualify for EU
    // just as IT9 does.
    area.deleteRecord();
  }
  // Each code is padded to five characters, so three codes give fifteen: DL and F from lan.dbf,
  // then IT9 from la1n.dbf.
  EXPECT_EQ(continentDxccCodes(folder, "EU"), "DL   F    IT9  ");
  EXPECT_EQ(continentDxccCodes(folder, "AS"), "JA   ");
  EXPECT_EQ(continentDxccCodes(folder, "OC"), "");
  EXPECT_EQ(continentDxccCodes(folder + "missing/", "EU"), "");

  const std::string saved = os::programFolder();
  os::setProgramFolder(folder);
  registerDxSpotDxcc();
  xbase::Value lists = xbase::createInstance(xbase::Symbol("DXSPOTDXCC"), {});
  // The program folder is process-wide, so it is put back at once. The sends below run after that,
  // so the object must have taken what it needs when it was created.
  os::setProgramFolder(saved);
  EXPECT_EQ(xbase::send(*lists.asObject(), xbase::Symbol("GETALLEU")).asString(),
            "DL   F    IT9  ");
  EXPECT_EQ(xbase::send(*lists.asObject(), xbase::Symbol("GETALLAS")).asString(), "JA   ");
}

}  // namespace
}  // namespace lookups
