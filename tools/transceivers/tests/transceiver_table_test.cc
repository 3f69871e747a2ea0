// The shipped transceiver list against the number ranges the CAT dialog relies on, written as a
// table and read back; a malformed line is named.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/os/paths.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/work_area.h"
#include "tools/transceivers/transceiver_table.h"

namespace transceivers {
namespace {

const std::string kList = VELMAR_SOURCE_DIR "/tools/transceivers/transceivers.txt";

// Icom sets below 200 with a CI-V address, Kenwood-protocol makers from 200, Yaesu from 300;
// numbers unique.
TEST(TransceiverTable, TheShippedListKeepsTheNumberRanges) {
  std::vector<TransceiverRow> rows;
  std::string error;
  ASSERT_TRUE(readTransceiverRows(kList, &rows, &error)) << error;
  ASSERT_FALSE(rows.empty());
  std::set<int> numbers;
  for (const TransceiverRow& r : rows) {
    SCOPED_TRACE(r.model);
    EXPECT_TRUE(numbers.insert(r.number).second) << "number used twice";
    const char maker = r.maker.empty() ? ' ' : r.maker[0];
    if (r.number < 200) {
      EXPECT_EQ(r.maker, "ICOM");
      EXPECT_GT(r.address, 0);
      EXPECT_LT(r.address, 224);  // below the controller addresses
    } else if (r.number < 300) {
      EXPECT_TRUE(maker == 'K' || maker == 'E');
    } else {
      EXPECT_EQ(maker, 'Y');
    }
    EXPECT_LE(r.s9, r.s60);
  }
}

TEST(TransceiverTable, WrittenAndReadBackInOrder) {
  os::testing::ScratchFolder folder;
  const std::vector<TransceiverRow> rows = {{3, "IC-706", "ICOM", 72, 120, 241},
                                            {310, "FT-817", "YAESU", 817, 9, 15}};
  std::string error;
  ASSERT_TRUE(writeTransceiverTable(folder.str(), rows, &error)) << error;
  table::WorkArea area;
  area.use(os::joinNative(folder.str(), "TRANSCVR.DBF"), "", table::OpenOptions{true, true});
  ASSERT_EQ(area.lastRec(), 2u);
  area.goTo(2);
  EXPECT_EQ(area.fieldGet("NUMMER").asNumber(), 310);
  EXPECT_EQ(area.fieldGet("TYPE").asString().substr(0, 6), "FT-817");
  EXPECT_EQ(area.fieldGet("ADDR").asNumber(), 817);
  EXPECT_EQ(area.fieldGet("S60").asNumber(), 15);
}

TEST(TransceiverTable, AMalformedLineIsNamed) {
  os::testing::ScratchFolder folder;
  folder.write("list.txt", "# models\n1;IC-703;ICOM;104;120;241\n2;IC-705;ICOM;A4;120;241\n");
  std::vector<TransceiverRow> rows;
  std::string error;
  EXPECT_FALSE(readTransceiverRows(folder / "list.txt", &rows, &error));
  EXPECT_NE(error.find("list.txt:3"), std::string::npos) << error;
}

}  // namespace
}  // namespace transceivers
