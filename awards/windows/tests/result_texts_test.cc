// The texts of the result windows that need no window.
#include "awards/windows/result_texts.h"

#include <gtest/gtest.h>

#include "data/award_tables.h"

namespace awards {
namespace {

// Checks the exact layout of the result windows' text lines and how a grid field name leads to a
// band. Fixed widths matter here, since the lines are compared blank for blank. Unknown fields
// must give -1 rather than a wrong band.
TEST(ResultTextsTest, EntityLines) {
  const std::string name40(40, 'x');
  EXPECT_EQ(dxLandLine("ABCDEFGH", name40, 0), "ABCDEFG-  " + std::string(35, 'x'));
  // Form 1 is ten characters longer than the other two, whose 45 are 7 for the prefix, 3 for the
  // separator and 35 for the name.
  EXPECT_EQ(dxLandLine("DL", "Germany", 1).size(), 55u);
  EXPECT_EQ(dxLandLine("DL", "Germany", 2).size(), 45u);
  EXPECT_EQ(dxLandLine("", "", 0), std::string(7, ' ') + "-  " + std::string(35, ' '));
  EXPECT_EQ(iotaLandLine("EU-005 ", "G    ", "Great Britain "), "EU-005 (G) - Great Britain ");
  EXPECT_EQ(entityNameLine("14", name40), "14 - " + std::string(30, 'x'));
  EXPECT_EQ(entityNameLine("NY", "New York"), "NY - New York" + std::string(22, ' '));
}

// An empty prefix or suffix takes its slash with it, while date, time, mode and status keep their
// padding.
TEST(ResultTextsTest, QsoLine) {
  struct Case {
    BandEntry entry;
    std::string text;
  } cases[] = {
      {{"DL      ", "DL1ABC    ", "P     ", "01.01.2000", "12:00", "CW      ", " confirmed"},
       "DL/DL1ABC/P -> 01.01.2000 12:00 CW        confirmed"},
      {{"        ", "K1ABC     ", "      ", "01.01.2000", "12:00", "SSB     ", " worked   "},
       "K1ABC -> 01.01.2000 12:00 SSB       worked   "},
      {{"        ", "          ", "      ", "  .  .    ", "     ", "        ", "\u00A0no QSO   "},
       " ->   .  .     "
       "      "
       "         "
       "\u00A0no QSO   "},
  };
  for (const Case& c : cases) EXPECT_EQ(qsoInfoText(c.entry), c.text);
}

// The result counts from 0 within the given list, so CALL160 has no place among kFiveBands.
TEST(ResultTextsTest, TheBandOfAColumnComesFromItsField) {
  EXPECT_EQ(bandBlockOfField("CALL80", data::kFiveBands), 0);
  EXPECT_EQ(bandBlockOfField("call10", data::kFiveBands), 4);
  EXPECT_EQ(bandBlockOfField("CALL160", data::kFiveBands), -1);
  EXPECT_EQ(bandBlockOfField("CALL70", data::kWaeBands), 11);
  for (const char* other : {"DXCC", "STATUSMB", "CALL", "CALLX", "PREFIX80", "CALL99999999"})
    EXPECT_EQ(bandBlockOfField(other, data::kWaeBands), -1) << other;
  EXPECT_EQ(topListCount(4), "     4");
  EXPECT_EQ(topListCount(0), "     0");
}

}  // namespace
}  // namespace awards
