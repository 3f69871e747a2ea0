/*
 * Checks the texts for QSL status letters, the stepping through a band list, and the conversion of
 * map regions between one settings text and a nested list.
 */
#include "radio/qsl_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/lang/texts.h"
#include "settings/settings.h"
#include "settings/settings_colours.h"

namespace radio {
namespace {

// J and Y share a text, as do A and S in GSTAT and E and R in ESTAT. Letters are case-sensitive,
// and an unknown or empty one gives an empty text.
TEST(QslStateTest, LettersGiveTheirTextsByNumber) {
  // Texts by number come from whatever language is loaded; without one they are empty, so the
  // texts are told apart by loading the shipped English file.
  ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
  EXPECT_EQ(GSTAT(" "), std::string(12, ' '));
  EXPECT_EQ(GSTAT("N"), lang::text(2080));
  EXPECT_EQ(GSTAT("J"), lang::text(2081));
  EXPECT_EQ(GSTAT("Y"), lang::text(2081));
  EXPECT_EQ(GSTAT("A"), lang::text(2082));
  EXPECT_EQ(GSTAT("S"), lang::text(2082));
  EXPECT_EQ(GSTAT("n"), "");
  EXPECT_EQ(GSTAT(""), "");
  EXPECT_EQ(ESTAT(" "), lang::text(2083));
  EXPECT_EQ(ESTAT("N"), lang::text(2084));
  EXPECT_EQ(ESTAT("J"), lang::text(2085));
  EXPECT_EQ(ESTAT("Y"), lang::text(2085));
  EXPECT_EQ(ESTAT("E"), lang::text(2086));
  EXPECT_EQ(ESTAT("R"), lang::text(2086));
  EXPECT_EQ(ESTAT("A"), "");
  EXPECT_EQ(ESTAT(""), "");
  // Guards the comparisons above, which would also pass if texts came back empty.
  EXPECT_NE(lang::text(2083), "");
  lang::unload();
}

// The index counts from 1 and names the next band to read. Three bands leave it at 4, and the
// failing call keeps the last band, 20.
TEST(QslStateTest, NextBandStepsThroughTheList) {
  int band = -1, index = 1;
  EXPECT_FALSE(NEXTBAND({}, band, index));
  EXPECT_EQ(band, -1);
  EXPECT_EQ(index, 1);
  const std::vector<int> bands = {80, 40, 20};
  std::vector<int> seen;
  while (NEXTBAND(bands, band, index)) seen.push_back(band);
  EXPECT_EQ(seen, bands);
  EXPECT_EQ(index, 4);
  EXPECT_EQ(band, 20);
}

TEST(QslStateTest, RegionsRoundTripBetweenTextAndList) {
  settings::VEL_DEFINITIONS& settings = settings::definitions();
  settings.DEF_EL_REGS = settings::kDefaultRegions;
  EXPECT_TRUE(FILLREGIONARRAY());
  ASSERT_EQ(settings.DEF_EL_REGA.size(), 3u);
  // The text puts the name first, but the list holds the four numbers at 1 to 4 and the name at 5.
  const xbase::Array& europe = settings.DEF_EL_REGA.at(2).asArray();
  EXPECT_EQ(europe.at(1), xbase::Value(-12.0));
  EXPECT_EQ(europe.at(4), xbase::Value(72.0));
  EXPECT_EQ(europe.at(5), xbase::Value("EUROPA"));
  settings.DEF_EL_REGS = "";
  EXPECT_TRUE(FILLELREGARRAY());
  EXPECT_EQ(settings.DEF_EL_REGS, settings::kDefaultRegions);

  // The name is trimmed and the empty third number becomes 0.
  settings.DEF_EL_REGS = " ALPS #5#44##48";
  FILLREGIONARRAY();
  FILLELREGARRAY();
  EXPECT_EQ(settings.DEF_EL_REGS, "ALPS#5#44#0#48");
  // Empty entries, from the double "@" and the blank end, are dropped, leaving two regions.
  settings.DEF_EL_REGS = "WORLD#-180#-90#180#90@@ALPS#5#43#17#48@ ";
  FILLREGIONARRAY();
  EXPECT_EQ(settings.DEF_EL_REGA.size(), 2u);
  FILLELREGARRAY();
  EXPECT_EQ(settings.DEF_EL_REGS, "WORLD#-180#-90#180#90@ALPS#5#43#17#48");
  // Assigns through the reference, so the shared settings return to their defaults.
  settings = settings::VEL_DEFINITIONS();
}

}  // namespace
}  // namespace radio
