#include "radio/locator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/message_box.h"
#include "platform/xbase/settings.h"
#include "radio/messages.h"
#include "settings/tests/config_fixture.h"

namespace radio {
namespace {

// Language texts that name their number, and a box that records what it was asked to show.
class LocatorTest : public settings::testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    scratch_.write("lang/VELMARUK.txt",
                   "1713=coordinate\n1720=six\n1721=five\n1722=four\n1723=short\n");
    settings::definitions() = settings::VEL_DEFINITIONS();
    settings::definitions().DEF_LANGUAGE = 2;
    SETGENERALVALUES();
  }
  void TearDown() override {
    settings::definitions() = settings::VEL_DEFINITIONS();
    SETGENERALVALUES();
    ConfigTest::TearDown();
  }
  std::vector<framework::MessageBoxRequest> boxes_;
  framework::MessageBoxGuard box_{[this](const framework::MessageBoxRequest& request) {
    boxes_.push_back(request);
    return gui::IDOK;
  }};
  xbase::DateFormatGuard dateFormat_;
  xbase::LanguageGuard language_;
};

TEST_F(LocatorTest, AcceptsMaidenheadQraBlankAndLongTexts) {
  for (const char* locator : {"JO62QM", "JO62", "JOAB", "EK26E", "AA01A", "ZZ80J", "JO62QMX",
                              "JO62QM12", "JO62  ", "", "      ", "RR99XX", "AA00AA"})
    EXPECT_TRUE(LOC_CHK(locator, 1)) << locator;
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(LocatorTest, RejectsWithTheMessageOfItsLength) {
  struct Case {
    const char* locator;
    const char* message;
  };
  const Case cases[] = {
      {"jo62qm", "six"}, {"SO62QM", "six"}, {"JO62QY", "six"}, {"JO62QM  ", "six"},
      {"JO 2QM", "six"}, {"JO62Q", "five"}, {"EK81E", "five"}, {"EK00E", "five"},
      {"EK26I", "five"}, {"EK26K", "five"}, {"JS62", "four"},  {"J", "short"},
      {"JO6", "short"},  {"JO", "short"},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    EXPECT_FALSE(LOC_CHK(c.locator, 1)) << c.locator;
    ASSERT_EQ(boxes_.size(), 1u) << c.locator;
    EXPECT_EQ(boxes_[0].text, c.message) << c.locator;
    EXPECT_EQ(boxes_[0].title, "LOCATOR");
    EXPECT_EQ(boxes_[0].style, gui::MB_OK | gui::MB_ICONEXCLAMATION);
  }
}

TEST_F(LocatorTest, SilentUnlessTheSwitchIsOne) {
  for (const char* locator : {"JO6", "J", "jo62qm", "EK00E", "JS62"}) {
    EXPECT_FALSE(LOC_CHK(locator, 0)) << locator;
    EXPECT_FALSE(LOC_CHK(locator, 2)) << locator;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST(CalcLoc, CentresOfTheExamples) {
  struct Case {
    const char* locator;
    double longitude, latitude;
  };
  const Case cases[] = {
      {"JO62QM", 13.375, 52.5208},
      {"IO91WM", 359.875, 51.5208},
      {"FN30AQ", 286.0417, 40.6875},
      {"JO31  ", 6.9583, 51.4792},
      {"EK26E", 9.1, 50.645},
      {"ZZ80D", 359.97, 65.02},
      {"JO62QM12", 13.375, 52.5208},
      {"AA00AA", 180.0417, -89.9792},
      // As other programs store them: small letters name the same square.
      {"jo62qm", 13.375, 52.5208},
      {"JO62qm", 13.375, 52.5208},
      {"jo31  ", 6.9583, 51.4792},
      {"ek26e", 9.1, 50.645},
  };
  for (const Case& c : cases) {
    double lon = -1, lat = -1;
    CALC_LOC(c.locator, lon, lat);
    EXPECT_NEAR(lon, c.longitude, 5e-5) << c.locator;
    EXPECT_NEAR(lat, c.latitude, 5e-5) << c.locator;
  }
}

TEST(CalcLoc, TextsNotBeginningWithALetterGiveZero) {
  for (const char* locator : {"", "      ", "1O62QM", " JO62QM", "12345"}) {
    double lon = 7, lat = 7;
    CALC_LOC(locator, lon, lat);
    EXPECT_EQ(lon, 0) << locator;
    EXPECT_EQ(lat, 0) << locator;
  }
  // Shorter than its stored form: read without reaching past the text.
  double lon = 0, lat = 0;
  CALC_LOC("JO", lon, lat);
  CALC_LOC("JO62", lon, lat);
  EXPECT_NEAR(lon, 12.9583, 5e-5);
}

TEST(MakeLoc, LocatorsOfTheExamples) {
  struct Case {
    double longitude, latitude;
    const char* locator;
  };
  const Case cases[] = {
      {13.4, 52.5, "JO62QM"},  {-0.1, 51.5, "IO91WM"},       {-74.0, 40.7, "FN30AQ"},
      {139.7, 35.7, "PM95UQ"}, {190, 10, "AK50AA"},          {-180, 0, "AJ00AA"},
      {180, 0, "AJ00AA"},      {359.875, 51.5208, "IO91WM"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MAKE_LOC(c.longitude, c.latitude), c.locator) << c.longitude << " " << c.latitude;
}

TEST(MakeLoc, EdgesOfTheAcceptedRangeGiveValidLocators) {
  struct Case {
    double longitude, latitude;
    const char* locator;
  };
  // The poles and the grid's last edges, and values a hair below a square's eastern edge.
  const Case cases[] = {
      {0, 90, "JR09AX"},
      {-180, 90, "AR09AX"},
      {180, 90, "AR09AX"},
      {359.9999999999, 90, "IR99XX"},
      {179.9999999999, -90, "RA90XA"},
      {360, -90, "JA00AA"},
      {179.99999999999997, 89.99999999999999, "RR99XX"},
      {3.9999999999, 0, "JJ10XA"},
  };
  for (const Case& c : cases) {
    std::string loc = MAKE_LOC(c.longitude, c.latitude);
    EXPECT_EQ(loc, c.locator) << c.longitude << " " << c.latitude;
    EXPECT_TRUE(LOC_CHK(loc, 0)) << loc;
  }
}

TEST(MakeLoc, RoundTripsEveryFieldAndSubsquare) {
  std::string loc = "AA00AA";
  int failures = 0;
  for (char f1 = 'A'; f1 <= 'R'; ++f1)
    for (char f2 = 'A'; f2 <= 'R'; ++f2)
      for (const char* square : {"00", "09", "54", "90", "99"})
        for (char s1 = 'A'; s1 <= 'X'; ++s1)
          for (char s2 = 'A'; s2 <= 'X'; ++s2) {
            loc = {f1, f2, square[0], square[1], s1, s2};
            double lon, lat;
            CALC_LOC(loc, lon, lat);
            if (MAKE_LOC(lon, lat) != loc && ++failures < 5) ADD_FAILURE() << loc;
          }
  EXPECT_EQ(failures, 0);
}

TEST_F(LocatorTest, ChklgbrReadsDegreesMinutesAndSeconds) {
  struct Case {
    const char* text;
    int kind;
    double value;
  };
  const Case cases[] = {
      {"13,4", 1, 13.4},
      {"-13:24:36", 1, -13.41},
      {"13:24", 2, 13.4},
      {"13:60:60", 1, 14.01667},
      {"181", 1, 181},
      {"- 13", 2, -13},
      {"1:2:3:4", 1, 1 + 2.0 / 60 + 4.0 / 3600},
      {"", 2, 0},
      {"  52.5  ", 2, 52.5},
      {"abc", 1, 0},
      {"360", 1, 360},
      {"-90", 2, -90},
  };
  for (const Case& c : cases) {
    double value = 99;
    EXPECT_TRUE(CHKLGBR(c.text, value, c.kind)) << c.text;
    EXPECT_NEAR(value, c.value, 1e-5) << c.text;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(LocatorTest, ChklgbrRefusesMalformedTextsWithoutStoring) {
  for (const char* text : {"13:61", "13:24.5", "13:10:61", "1,5:3"}) {
    boxes_.clear();
    double value = 99;
    EXPECT_FALSE(CHKLGBR(text, value, 1)) << text;
    EXPECT_EQ(value, 99) << text;
    ASSERT_EQ(boxes_.size(), 1u) << text;
    EXPECT_EQ(boxes_[0].title, "Error");
    EXPECT_EQ(boxes_[0].text, "coordinate");
    EXPECT_EQ(boxes_[0].style, gui::MB_OK | gui::MB_ICONEXCLAMATION);
  }
}

TEST_F(LocatorTest, ChklgbrStoresAnOutOfRangeValueBeforeRefusingIt) {
  struct Case {
    const char* text;
    int kind;
    double value;
  };
  for (const Case& c : {Case{"181", 2, 181}, Case{"-181", 1, -181}, Case{"-181", 2, -181},
                        Case{"90:0:1", 0, 90 + 1.0 / 3600}, Case{"360.5", 1, 360.5}}) {
    boxes_.clear();
    double value = 99;
    EXPECT_FALSE(CHKLGBR(c.text, value, c.kind)) << c.text;
    EXPECT_NEAR(value, c.value, 1e-9) << c.text;
    EXPECT_EQ(boxes_.size(), 1u) << c.text;
  }
}

}  // namespace
}  // namespace radio
