#include "radio/modes.h"

#include <gtest/gtest.h>

#include "settings/tests/config_fixture.h"

namespace radio {
namespace {

using ModesTest = settings::testing::ConfigTest;

TEST_F(ModesTest, BuiltInGroupsWhenTheSectionHasNoKey) {
  writeConfig("[DiplomModes]\n");
  VEL_MODES modes;
  std::vector<std::string> cw = {"CW", "A1A", "A2A", "J2A", "F1A", "F2A", "", "", "", "", "", ""};
  EXPECT_EQ(modes.GETCWMODES(), cw);
  EXPECT_EQ(modes.GETSSBMODES().size(), 12u);
  EXPECT_EQ(modes.GETRTTYMODES().front(), "RTTY");
  EXPECT_TRUE(modes.ISCW("CW"));
  EXPECT_TRUE(modes.ISCW("  CW "));
  EXPECT_FALSE(modes.ISCW("cw"));
  EXPECT_TRUE(modes.ISCW("C"));
  EXPECT_FALSE(modes.ISRTTY("RTTY45"));
  EXPECT_FALSE(modes.ISRTTY("PSK31"));
  EXPECT_TRUE(modes.ISRTTY("BPSK"));
  EXPECT_TRUE(modes.ISSSB("AM"));
  EXPECT_FALSE(modes.ISSSB("CW"));
  // The empty members of the built-in groups match an empty mode, and only that.
  EXPECT_TRUE(modes.ISSSB(""));
  EXPECT_TRUE(modes.ISSSB("   "));
}

TEST_F(ModesTest, ASubmodeBelongsWhereItsAdifModeDoes) {
  writeConfig("[DiplomModes]\n");
  VEL_MODES modes;
  EXPECT_TRUE(modes.ISRTTY("FT4"));  // MFSK
  EXPECT_TRUE(modes.ISRTTY(" JS8 "));
  EXPECT_TRUE(modes.ISSSB("USB"));
  EXPECT_FALSE(modes.ISRTTY("ft4"));  // the case rule holds for submodes too
  EXPECT_FALSE(modes.ISRTTY("FT8"));  // a mode of its own, in no group here
  EXPECT_FALSE(modes.ISCW("FT4"));
}

TEST_F(ModesTest, ConfiguredSetsReplaceTheBuiltInOnesWhenTheSectionHasAnyKey) {
  writeConfig("[DiplomModes]\nDXCC_Phonie1=ssb\nDXCC_Phonie2=FM\nWAC_CW1=CW\n");
  VEL_MODES modes;
  EXPECT_EQ(modes.GETSSBMODES(), (std::vector<std::string>{"SSB", "FM", "", "", "", ""}));
  EXPECT_EQ(modes.GETCWMODES(), std::vector<std::string>(6, ""));
  EXPECT_TRUE(modes.ISSSB("SSB"));
  EXPECT_FALSE(modes.ISSSB("AM"));
  EXPECT_FALSE(modes.ISCW("CW"));
  EXPECT_FALSE(modes.ISRTTY("X"));
}

TEST_F(ModesTest, RebuiltInPlaceAfterTheSetsAreSaved) {
  writeConfig("");
  VEL_MODES modes;
  EXPECT_TRUE(modes.ISSSB("AM"));
  writeConfig("[DiplomModes]\nDXCC_Phonie1=SSB\nDXCC_Phonie2=FM\nDXCC_Phonie3=SSB\n");
  modes.CREATEMODESARRAY();
  EXPECT_FALSE(modes.ISSSB("AM"));
  EXPECT_EQ(modes.GETSSBMODES(), (std::vector<std::string>{"SSB", "FM", "SSB", "", "", ""}));
  // An empty member matches an empty mode only, never a non-empty one.
  EXPECT_TRUE(modes.ISSSB(""));
  EXPECT_FALSE(modes.ISSSB("X"));
}

}  // namespace
}  // namespace radio
