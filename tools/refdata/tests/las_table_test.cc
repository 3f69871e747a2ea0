// Shipping special callsigns into a folder whose LAS.DBF the user may have edited: the three-way
// merge, and an update over a changed table and list.
#include "tools/refdata/las_table.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/reference_layouts.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "tools/refdata/writer.h"

namespace refdata {
namespace {

using Calls = std::vector<SpecialCall>;

TEST(MergeSpecialCalls, KeepsWhatTheUserChangedAndFollowsTheListElsewhere) {
  const Calls previous = {{"A1", "X"}, {"B2", "X"}, {"C3", "X"}, {"D4", "X"}, {"E5", "X"}};
  // The user changed B2, deleted C3, added U9; the list changed A1 and B2, dropped D4 and E5
  // and added N7 and U9.
  const Calls user = {{"A1", "X"}, {"B2", "USER"}, {"D4", "X"}, {"E5", "USER"}, {"U9", "MINE"}};
  const Calls shipped = {{"A1", "Y"}, {"B2", "Y"}, {"C3", "X"}, {"N7", "Y"}, {"U9", "Y"}};
  const Calls expected = {{"A1", "Y"}, {"B2", "USER"}, {"E5", "USER"}, {"U9", "MINE"}, {"N7", "Y"}};
  EXPECT_EQ(mergeSpecialCalls(user, previous, shipped), expected);

  // Nothing known of the last shipping: the user's table stays whole, only new callsigns join.
  const Calls kept = {{"A1", "X"},    {"B2", "USER"}, {"D4", "X"}, {"E5", "USER"},
                      {"U9", "MINE"}, {"C3", "X"},    {"N7", "Y"}};
  EXPECT_EQ(mergeSpecialCalls(user, std::nullopt, shipped), kept);
}

Calls readLas(const std::string& folder) {
  table::WorkArea area;
  area.use(folder + "/LAS.DBF", "", table::OpenOptions{true, true});
  Calls calls;
  for (std::uint32_t r = 1; r <= area.lastRec(); ++r) {
    area.goTo(r);
    calls.push_back(
        {xbase::RTRIM(area.fieldGet(1).asString()), xbase::RTRIM(area.fieldGet(2).asString())});
  }
  return calls;
}

TEST(UpdateSpecialCalls, AnUpdateKeepsTheUsersEditsOfTheTable) {
  os::testing::ScratchFolder dir;
  std::string error;
  ASSERT_TRUE(updateSpecialCalls({{"EF6", "EA"}, {"WH7K", "KH6"}}, dir.str(), &error)) << error;
  EXPECT_EQ(readLas(dir.str()), (Calls{{"EF6", "EA"}, {"WH7K", "KH6"}}));

  // The user edits one entry and adds another, as the editor would.
  ASSERT_TRUE(writeTable(data::lasLayout(), dir.str(),
                         {{xbase::Value("EF6"), xbase::Value("EA6")},
                          {xbase::Value("WH7K"), xbase::Value("KH6")},
                          {xbase::Value("DL0XYZ"), xbase::Value("DL")}},
                         &error))
      << error;
  ASSERT_TRUE(
      updateSpecialCalls({{"EF6", "EA"}, {"WH7K", "KH7K"}, {"NEW1", "K"}}, dir.str(), &error))
      << error;
  EXPECT_EQ(readLas(dir.str()),
            (Calls{{"EF6", "EA6"}, {"WH7K", "KH7K"}, {"DL0XYZ", "DL"}, {"NEW1", "K"}}));

  // A table the user emptied (the editor then erases it) stays away.
  std::filesystem::remove(dir / "LAS.DBF");
  ASSERT_TRUE(
      updateSpecialCalls({{"EF6", "EA"}, {"WH7K", "KH7K"}, {"NEW1", "K"}}, dir.str(), &error))
      << error;
  EXPECT_FALSE(std::filesystem::exists(dir / "LAS.DBF"));
}

// A folder updated before the zone fields: its table has CALLSIGN and DXCC only, its list the
// same two columns.
TEST(UpdateSpecialCalls, AnEarlierTableAndListTakeTheZonesOfTheEntriesAsShipped) {
  os::testing::ScratchFolder dir;
  ASSERT_TRUE(table::createTable(dir / "LAS.DBF", {{"CALLSIGN", 'C', 20}, {"DXCC", 'C', 5}}));
  {
    table::WorkArea area;
    area.use(dir / "LAS.DBF", "", table::OpenOptions{false, false});
    for (const auto& [call, dxcc] : {std::pair{"7O2A", "7O"}, {"R0FK", "USER"}}) {
      area.append();
      area.fieldPut("CALLSIGN", call);
      area.fieldPut("DXCC", dxcc);
    }
  }
  dir.write("las_shipped.txt", "7O2A,7O\nR0FK,UA9\n");
  const Calls shipped = {{"7O2A", "7O", "37", "48", ""}, {"R0FK", "UA9", "40", "75", ""}};
  std::string error;
  ASSERT_TRUE(updateSpecialCalls(shipped, dir.str(), &error)) << error;

  table::WorkArea area;
  area.use(dir / "LAS.DBF", "", table::OpenOptions{true, true});
  Calls table;
  for (std::uint32_t r = 1; r <= area.lastRec(); ++r) {
    area.goTo(r);
    auto text = [&area](const char* name) { return xbase::RTRIM(area.fieldGet(name).asString()); };
    table.push_back({text("CALLSIGN"), text("DXCC"), text("ZN"), text("ITU"), text("CN")});
  }
  // The user's own entry keeps no zones of an entity it no longer names.
  EXPECT_EQ(table, (Calls{{"7O2A", "7O", "37", "48", ""}, {"R0FK", "USER"}}));
  EXPECT_EQ(dir.read("las_shipped.txt"), "7O2A,7O,37,48,\nR0FK,UA9,40,75,\n");
}

}  // namespace
}  // namespace refdata
