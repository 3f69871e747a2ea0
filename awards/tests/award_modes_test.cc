/*
 * Checks the mode names that GETDXCCMODEVALUES takes from the [DiplomModes] section or, without
 * DXCC_Phonie1, from its built-in set.
 */
#include "awards/award_modes.h"

#include <gtest/gtest.h>

#include "settings/tests/config_fixture.h"

namespace awards {
namespace {

using AwardModesTest = settings::testing::ConfigTest;

TEST_F(AwardModesTest, BuiltInSetWithoutTheFirstPhoneKey) {
  // Other keys of the section do not count: only DXCC_Phonie1 selects the configured set.
  for (const char* config : {"", "[DiplomModes]\nDXCC_CW1=CW\nWAC_Phonie1=SSB\n"}) {
    writeConfig(config);
    const AwardModes modes = GETDXCCMODEVALUES();
    EXPECT_EQ(modes[0], "SSB") << config;
    EXPECT_EQ(modes[6], "CW");
    EXPECT_EQ(modes[11], "F2A");
    EXPECT_EQ(modes[12], "RTTY");
    EXPECT_EQ(modes[17], "F2B");
    EXPECT_EQ(modes[18], "SAT");
    EXPECT_EQ(modes[19], "SATEL");
    EXPECT_EQ(modes[23], "");
  }
}

// An empty dxcc_phonie1 still selects the configured set, so slot 0 stays empty. The slot follows
// from the key, six to a group: CW6 is 6 + 5 = 11, RTTY1 is 12 and SAT2 is 18 + 1 = 19.
TEST_F(AwardModesTest, ConfiguredNamesUpperCasedByPositionMissingOnesEmpty) {
  writeConfig(
      "[DiplomModes]\ndxcc_phonie1=\nDXCC_Phonie2=ssb\nDXCC_CW6=cw\nDXCC_RTTY1=psk31\n"
      "DXCC_SAT2=fm sat\n");
  const AwardModes modes = GETDXCCMODEVALUES();
  AwardModes expected;
  expected[1] = "SSB";
  expected[11] = "CW";
  expected[12] = "PSK31";
  expected[19] = "FM SAT";
  EXPECT_EQ(modes, expected);
}

}  // namespace
}  // namespace awards
