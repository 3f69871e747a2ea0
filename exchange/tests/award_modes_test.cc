/*
 * Checks the lists of modes that count for each award, which are kept in the [DiplomModes] section
 * of the configuration, and the test whether a mode belongs to one group of such a list. A list is
 * positional, with six places to a group and empty text for an unused place, so its length is 18,
 * 24 or 30. The tests write a configuration, read it through the getters and compare; the writers
 * are checked both by reading back and by the text of the file.
 */
#include "exchange/award_modes.h"

#include <gtest/gtest.h>

#include "settings/tests/config_fixture.h"

namespace awards {
namespace {

using AwardModesTest = settings::testing::ConfigTest;

ModeList list(std::initializer_list<const char*> names) {
  return {names.begin(), names.end()};
}

TEST_F(AwardModesTest, BuiltInListsWhenTheFirstKeyIsMissingOrEmpty) {
  // Other keys of the section do not count: only the award's first key selects its keys.
  for (const char* config : {"", "[DiplomModes]\nDXCC_Phonie1=\nDXCC_CW1=CW\nWAC_Phonie1=SSB\n"}) {
    SCOPED_TRACE(config);
    writeConfig(config);
    const ModeList dxcc = GETDXCCMODEVALUES();
    // An ASSERT, because the lines below index and slice the list and must not run on a shorter
    // one.
    ASSERT_EQ(dxcc.size(), 24u);
    EXPECT_EQ(list({"SSB", "J3E", "FM", "F3E", "AM", "A3E"}),
              ModeList(dxcc.begin(), dxcc.begin() + 6));
    EXPECT_EQ(dxcc[6], "CW");
    EXPECT_EQ(dxcc[17], "F2B");
    EXPECT_EQ(list({"SAT", "SATEL", "", "", "", ""}), ModeList(dxcc.begin() + 18, dxcc.end()));
    // Five groups of six. The empty places inside are part of the result, since they keep PSK31 at
    // index 24, where the fifth group starts.
    EXPECT_EQ(GETWAZMODEVALUES(),
              list({"SSB", "J3E", "A3E",  "F3E",  "",      "",      "CW",     "A1A", "A2A",  "J2A",
                    "F1A", "F2A", "RTTY", "BPSK", "MFSK",  "A2B",   "J2B",    "F2B", "SSTV", "",
                    "",    "",    "",     "",     "PSK31", "AMTOR", "PACTOR", "",    "",     ""}));
    // IOTA and WAE have the first three DXCC groups and no satellite group, hence 18 entries.
    EXPECT_EQ(GETIOTAMODEVALUES(), ModeList(dxcc.begin(), dxcc.begin() + 18));
    EXPECT_EQ(GETWAEMODEVALUES(), ModeList(dxcc.begin(), dxcc.begin() + 18));
    const ModeList was = GETWASMODEVALUES();
    ASSERT_EQ(was.size(), 24u);
    EXPECT_EQ(was[2], "A3E");
    EXPECT_EQ(was[18], "SSTV");
    EXPECT_EQ(was[23], "");
  }
  writeConfig("[DiplomModes]\nWAC_Phonie1=SSB\n");
  const ModeList wac = GETWACMODEVALUES();
  ASSERT_EQ(wac.size(), 30u);
  EXPECT_EQ(wac[0], "SSB");
  EXPECT_EQ(wac[1], "");  // configured: no default fills the other keys
}

TEST_F(AwardModesTest, ConfiguredNamesUpperCasedByPositionMissingOnesEmpty) {
  // A single filled first key is enough to switch the built-in list off, so the other 17 places
  // must be empty.
  writeConfig("[DiplomModes]\nIOTA_Phonie1=ssb\n");
  ModeList iota(18);
  iota[0] = "SSB";
  EXPECT_EQ(GETIOTAMODEVALUES(), iota);

  writeConfig(
      "[DiplomModes]\ndxcc_phonie1=usb\nDXCC_Phonie2=ssb\nDXCC_CW6=cw\nDXCC_RTTY1=psk31\n"
      "DXCC_SAT2=fm sat\n");
  // The place follows from group and number: CW6 is 6 + 5 = 11, RTTY1 is 12 and SAT2 is 18 + 1 =
  // 19. The first key is written in lower case in the file and must be found nevertheless.
  ModeList expected(24);
  expected[0] = "USB";
  expected[1] = "SSB";
  expected[11] = "CW";
  expected[12] = "PSK31";
  expected[19] = "FM SAT";
  EXPECT_EQ(GETDXCCMODEVALUES(), expected);
  // Groups are numbered from 1, and modeGroup() leaves out the empty places: group 4 covers
  // indexes 18 to 23 but returns a single name.
  EXPECT_EQ(modeGroup(expected, 1), list({"USB", "SSB"}));
  EXPECT_EQ(modeGroup(expected, 4), list({"FM SAT"}));
}

TEST_F(AwardModesTest, WritersStoreTheirOwnKeysUpperCasedAndKeepTheOthers) {
  writeConfig("[DiplomModes]\nDXCC_CW1=CW\nWAZ_SSB1=SSB\n[Other]\nKey=1\n");
  ModeList was(24);
  was[0] = "usb";
  was[23] = "sstv2";
  // The writers return a value that tests false when the list was stored.
  ASSERT_FALSE(PUTWASMODEVALUES(was));
  EXPECT_EQ(GETWASMODEVALUES()[0], "USB");
  EXPECT_EQ(GETWASMODEVALUES()[23], "SSTV2");
  const std::string text = configText();
  EXPECT_NE(text.find("WAS_SSB1=USB"), std::string::npos);
  // Index 23 is the last place of the fourth group, 18 + 5, and so belongs to the key with number
  // 6.
  EXPECT_NE(text.find("WAS_SSTV6=SSTV2"), std::string::npos);
  EXPECT_NE(text.find("WAS_CW3="), std::string::npos);  // empty entries write their key
  EXPECT_NE(text.find("DXCC_CW1=CW"), std::string::npos);
  EXPECT_NE(text.find("Key=1"), std::string::npos);

  // A written list whose first entry is empty reads back as the built-in list.
  ASSERT_FALSE(PUTWAZMODEVALUES(ModeList(30)));
  EXPECT_EQ(GETWAZMODEVALUES()[0], "SSB");
  EXPECT_EQ(GETWAZMODEVALUES()[24], "PSK31");

  // Parentheses make this thirty copies of "x", so reading back thirty times "X" shows that no
  // place is lost.
  ModeList wac(30, "x");
  ASSERT_FALSE(writeAwardModes(Award::kWac, wac));
  EXPECT_EQ(GETWACMODEVALUES(), ModeList(30, "X"));
}

// FT4 and JS8 are not in the list themselves but count through their mode MFSK.
TEST(AwardModeGroup, ASubmodeCountsAsItsModesGroup) {
  const std::vector<std::string> digital = {"RTTY", "BPSK", "MFSK"};
  EXPECT_TRUE(inModeGroup("FT4", digital));
  EXPECT_TRUE(inModeGroup("JS8", digital));
  EXPECT_TRUE(inModeGroup("RTTY", digital));
  EXPECT_FALSE(inModeGroup("FT8", digital));  // a mode of its own
  EXPECT_FALSE(inModeGroup("", digital));
  // The look-up takes the submode table it is given.
  const auto none = [](std::string_view) { return std::string(); };
  // With a look-up that knows no submodes, FT4 has only its own name left and is not in the group.
  // The look-up after it answers MFSK for everything, so even an unknown name is accepted.
  EXPECT_FALSE(inModeGroup("FT4", digital, none));
  const auto all = [](std::string_view) { return std::string("MFSK"); };
  EXPECT_TRUE(inModeGroup("ANYTHING", digital, all));
}

}  // namespace
}  // namespace awards
