// The loss report counts by field name whatever holds the name: one buffer reused for each tag
// of a record, as the ADIF run's tags are, must not count one field under another.
#include "import/import_losses.h"

#include <gtest/gtest.h>

#include <string>

namespace qsoimport {
namespace {

TEST(ImportLossesTest, CountsByTheNameNotByWhereItLies) {
  ImportLosses losses;
  std::string tag;
  int made = 0;
  for (int record = 0; record < 5; ++record)
    for (const char* name : {"BAND", "MODE", "BANDX"}) {
      tag = name;
      losses.add(ImportLosses::kDropped, tag, name);
      losses.addMade(ImportLosses::kCut, tag, [&] {
        ++made;
        return std::string(name) + std::to_string(record);
      });
    }
  for (const char* name : {"BAND", "MODE", "BANDX"}) {
    EXPECT_EQ(losses.count(ImportLosses::kDropped, name), 5) << name;
    EXPECT_EQ(losses.count(ImportLosses::kCut, name), 5) << name;
  }
  EXPECT_EQ(losses.count(ImportLosses::kFilled, "BAND"), 0);
  // Examples are made for the first three of each field only, and shown in order.
  EXPECT_EQ(made, 9);
  EXPECT_NE(losses.text().find("  BAND: 5 (\"BAND0\", \"BAND1\", \"BAND2\", ...)"),
            std::string::npos)
      << losses.text();

  // A copy counts on in its own entries, and a cleared report starts again.
  ImportLosses copy = losses;
  copy.add(ImportLosses::kDropped, tag, "x");
  EXPECT_EQ(copy.count(ImportLosses::kDropped, "BANDX"), 6);
  EXPECT_EQ(losses.count(ImportLosses::kDropped, "BANDX"), 5);
  losses.clear();
  losses.add(ImportLosses::kDropped, tag, "x");
  EXPECT_EQ(losses.count(ImportLosses::kDropped, "BANDX"), 1);
  EXPECT_EQ(losses.text(),
            "Input fields the log has no column for, not imported:\n"
            "  BANDX: 1 (\"x\")\n");
}

}  // namespace
}  // namespace qsoimport
