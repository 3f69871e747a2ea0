// The spin arithmetic of the manual transceiver window: carries, borrows, the megahertz step and
// which steps send.
#include "station/transceiver/qrg_tuning.h"

#include <gtest/gtest.h>

namespace station::transceiver {
namespace {

// An empty optional means that the step leaves that control where it is, which is not the same as
// moving it to 0.
struct TenHzCase {
  const char* from;
  int count;  // the control's position after the click
  const char* text;
  std::optional<int> mhz;
  std::optional<int> tenHz;
  bool sends;  // with automatic update on
};

TEST(QrgTuningTest, TenHzStepsCarryAndBorrowThroughTheHundredKilohertzDigit) {
  // The count replaces the last four digits and is not added to them: 5 turns 0014.12340 into
  // 0014.10005. Leading zeros survive until a carry or borrow rewrites the megahertz. A borrow
  // leaves 9999, no multiple of ten, and so does not send, while the step held at zero has count 0
  // and does.
  const TenHzCase cases[] = {
      {"  14.09999", 10000, "  14.10000", 14, 0, true},
      {"  14.99999", 10000, "  15.00000", 15, 0, true},
      {"  14.10000", -1, "  14.09999", 14, 9999, false},
      {"   0.00000", -1, "   0.00000", std::nullopt, std::nullopt, true},
      {"   0.10000", -1, "    .09999", 0, 9999, false},
      {"0014.12340", 5, "0014.10005", std::nullopt, std::nullopt, false},
      {"  14.00010", 20, "  14.00020", std::nullopt, std::nullopt, true},
      {"9999.99999", 10000, "9999.99999", std::nullopt, 9999, false},
  };
  for (const TenHzCase& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + std::to_string(c.count));
    const TuneStep step = stepTenHz(c.from, c.count);
    EXPECT_EQ(step.text, c.text);
    EXPECT_EQ(step.mhzSpin, c.mhz);
    EXPECT_EQ(step.tenHzSpin, c.tenHz);
    EXPECT_EQ(step.send(true), c.sends);
    EXPECT_FALSE(step.send(false));
  }
}

TEST(QrgTuningTest, StepsFromZeroToTwentyFiveSendAtTenAndTwentyOnly) {
  std::string text = "  14.00000";
  std::vector<int> sent;
  for (int count = 1; count <= 25; ++count) {
    const TuneStep step = stepTenHz(text, count);
    // Each step goes on from the text of the one before, as a held spin button does.
    text = step.text;
    if (step.send(true)) sent.push_back(count);
  }
  EXPECT_EQ(sent, (std::vector<int>{10, 20}));
  EXPECT_EQ(text, "  14.00025");
}

TEST(QrgTuningTest, AMegahertzStepRightAlignsTheMegahertzAndAlwaysSends) {
  const TuneStep step = stepMhz("0014.12345", 15);
  EXPECT_EQ(step.text, "  15.12345");
  // A megahertz step keeps count 0, which passes the multiple-of-ten test.
  EXPECT_TRUE(step.send(true));
  EXPECT_EQ(stepMhz("  14.12345", 144).text, " 144.12345");
}

TEST(QrgTuningTest, TheControlsFollowATypedOrDeliveredText) {
  EXPECT_EQ(mhzOfText("0014.07457"), 14);
  EXPECT_EQ(tenHzOfText("0014.07457"), 7457);
  EXPECT_EQ(mhzOfValue("0014.07457"), 14);
  EXPECT_EQ(mhzOfValue("    .09999"), 0);
  // Six characters end at the 100 kHz digit, so there are no places left to count and the result
  // is 0.
  EXPECT_EQ(tenHzOfText("  14.1"), 0);
}

TEST(QrgTuningTest, APointRightAlignsTheMegahertzTypedBeforeItAndClearsTheDecimals) {
  struct Case {
    const char* text;
    int at;
    std::optional<std::string> made;
  };
  // Only digits before the caret become megahertz. In "1407.02512" at 2 that is "14"; the 07
  // behind it and the old decimals are dropped. At 0 nothing precedes the point and the megahertz
  // stay blank.
  const Case cases[] = {
      {"3   .     ", 1, "   3.00000"},  // "3" typed into the emptied field
      {"14  .     ", 2, "  14.00000"},
      {"1407.02512", 2, "  14.00000"},  // typed over the start of the shown text
      {"1296.12345", 4, "1296.00000"},
      {"1296.12345", 5, "1296.00000"},  // four digits took the caret over the point
      {"0014.07400", 0, "    .00000"},
      {"   3.5    ", 6, std::nullopt},  // a second point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.at));
    EXPECT_EQ(pointTyped(c.text, c.at), c.made);
  }
}

}  // namespace
}  // namespace station::transceiver
