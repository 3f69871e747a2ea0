// The conversions every CAT family shares: frequency pairs, the sent frequency, mode texts and
// their translation, and the signal report.
#include "station/cat/cat_conversions.h"

#include <gtest/gtest.h>

#include <vector>

#include "station/testing/cat_settings.h"

namespace station::cat {
namespace {

settings::VEL_DEFINITIONS catSettings() {
  return testing::withModeTexts();
}

TEST(CatConversionsTest, FrequencyPairsByPrecisionOffsetAndRule) {
  struct Case {
    const char* digits;
    std::size_t point;
    int precision;
    std::uint32_t offsetKhz;
    OffsetRule rule;
    bool keepOneMore;
    const char* manual;
    const char* entry;
  };
  const Case cases[] = {
      {"0003500000", 4, 0, 0, OffsetRule::kExact, false, "0003.50000", "3.500"},
      {"0003500000", 4, 1, 0, OffsetRule::kExact, false, "0003.50000", "3.5000"},
      {"0003500000", 4, 2, 0, OffsetRule::kExact, false, "0003.50000", "3.50000"},
      {"0003500000", 4, 3, 0, OffsetRule::kExact, false, "0003.50000", "3.500000"},
      {"0003500000", 4, 9, 0, OffsetRule::kExact, false, "0003.50000", "3.500000"},
      {"0014074000", 4, 0, 0, OffsetRule::kExact, true, "0014.07400", "14.0740"},
      {"14074000", 2, 0, 0, OffsetRule::kExact, false, "0014.07400", "14.074"},  // four bytes
      // A 2 m transverter on a 10 m transceiver.
      {"0028150000", 4, 3, 116000, OffsetRule::kExact, false, "0144.15000", "144.150000"},
      {"0014074000", 4, 3, 500, OffsetRule::kExact, false, "0014.57400", "14.574000"},
      {"0014074000", 4, 3, 500, OffsetRule::kWholeMhz, false, "0014.07400", "14.074000"},
      {"0028150000", 4, 3, 116500, OffsetRule::kWholeMhz, false, "0144.15000", "144.150000"},
      // The 1 Hz digit rounds the five decimals of the manual window.
      {"0014074125", 4, 3, 0, OffsetRule::kExact, false, "0014.07413", "14.074125"},
      // A 3 cm transverter: written in full, not as a field of stars.
      {"0144100000", 4, 3, 10224000, OffsetRule::kExact, false, "10368.10000", "10368.100000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.digits) + " precision " + std::to_string(c.precision) + " offset " +
                 std::to_string(c.offsetKhz));
    settings::VEL_DEFINITIONS d = catSettings();
    d.DEF_UQRG = static_cast<std::uint8_t>(c.precision);
    d.DEF_CATOFFSET = c.offsetKhz;
    const QrgPair pair = qrgPair(c.digits, c.point, c.rule, d, c.keepOneMore);
    EXPECT_EQ(pair.manual, c.manual);
    EXPECT_EQ(pair.entry, c.entry);
  }
}

TEST(CatConversionsTest, SentFrequencyTakesTheOffsetOff) {
  settings::VEL_DEFINITIONS d = catSettings();
  EXPECT_EQ(sentHz(" 7.05 ", d), 7'050'000);
  EXPECT_EQ(sentHz("14.195          ", d), 14'195'000);
  EXPECT_EQ(sentHz("", d), 0);
  // Sent before the field was left, with a decimal comma.
  EXPECT_EQ(sentHz("7,030", d), 7'030'000);
  EXPECT_EQ(sentHz(" 14,074 ", d), 14'074'000);
  d.DEF_CATOFFSET = 116000;
  EXPECT_EQ(sentHz("144.150", d), 28'150'000);
  d.DEF_CATOFFSET = 500;
  EXPECT_EQ(sentHz("14.574", d), 14'074'000);
}

TEST(CatConversionsTest, ModeTranslationBySidebandThenTheFamilysOrder) {
  const CatMode icom[] = {CatMode::kAm, CatMode::kCw, CatMode::kRtty, CatMode::kFm};
  const CatMode kenwood[] = {CatMode::kCw, CatMode::kFm, CatMode::kAm, CatMode::kRtty};
  const CatMode yaesu[] = {CatMode::kCw, CatMode::kAm, CatMode::kFm, CatMode::kRtty, CatMode::kPkt};
  struct Case {
    const char* mode;
    const char* qrg;
    std::span<const CatMode> order;
    std::optional<CatMode> expected;
  };
  const Case cases[] = {
      {"SSB", "7.1", icom, CatMode::kLsb},
      {"SSB", "14.2", icom, CatMode::kUsb},
      {"J3E", "7.1", icom, CatMode::kLsb},
      {"J3E", "14.2", icom, CatMode::kUsb},
      {"SSB     ", "10.0", icom, CatMode::kUsb},
      // 60 m is worked on the upper sideband, in every country's allocation.
      {"SSB", "5.3575", icom, CatMode::kUsb},
      {"SSB", "5.403", icom, CatMode::kUsb},
      {"SSB", "4.99", icom, CatMode::kLsb},
      {"SEITENBA", "5.3575", icom, std::nullopt},
      {"LSB", "14.2", icom, CatMode::kLsb},
      {"LSB-D", "14.2", icom, CatMode::kLsb},
      {"USB", "3.7", icom, CatMode::kUsb},
      {"USBX", "3.7", icom, CatMode::kUsb},
      {"AM", "7.1", icom, CatMode::kAm},
      {"A3E", "7.1", icom, CatMode::kAm},
      {"CW", "7.1", icom, CatMode::kCw},
      {"A1A", "7.1", icom, CatMode::kCw},
      {"RTTY", "14.08", icom, CatMode::kRtty},
      {"FM", "145.5", icom, CatMode::kFm},
      {"F3E", "145.5", icom, CatMode::kFm},
      {"PKT", "14.1", icom, std::nullopt},  // packet only where the family has it
      {"DIGITAL", "14.1", yaesu, CatMode::kPkt},
      {"FT8", "14.074", icom, std::nullopt},
      {"", "14.074", icom, std::nullopt},
      // The configured texts, compared without trailing blanks.
      {"SEITENBA", "7.1", icom, CatMode::kLsb},
      {"SEITENBA  ", "7.1", icom, CatMode::kLsb},
      {"SEITENBA", "14.2", icom, std::nullopt},  // the LSB text counts below 10 MHz only
      {"OBERESEI", "14.2", icom, CatMode::kUsb},
      {"TELEGR", "14.0", icom, CatMode::kCw},
      // A text that begins like one mode and is configured as another: the order decides.
      {"AMTOR", "14.0", icom, CatMode::kAm},
      {"AMTOR", "14.0", kenwood, CatMode::kCw},
  };
  settings::VEL_DEFINITIONS d = catSettings();
  d.DEF_ULSB = "SEITENBA";
  d.DEF_UUSB = "OBERESEI";
  d.DEF_UCW = "TELEGR  ";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " at " + c.qrg);
    const bool amtor = std::string_view(c.mode) == "AMTOR";
    settings::VEL_DEFINITIONS e = d;
    if (amtor) e.DEF_UCW = "AMTOR   ";
    EXPECT_EQ(translateMode(c.mode, c.qrg, c.order, e), c.expected);
  }
  // Blank configured texts claim no empty mode field.
  settings::VEL_DEFINITIONS blank;
  blank.DEF_ULSB = blank.DEF_UCW = std::string(8, ' ');
  EXPECT_EQ(translateMode("        ", "7.1", icom, blank), std::nullopt);
}

TEST(CatConversionsTest, ModeTextsArePaddedToEightAndAModeWithoutTranslationKeepsItsName) {
  settings::VEL_DEFINITIONS d = catSettings();
  d.DEF_UPKT = "";
  d.DEF_URTTY = std::string(8, ' ');
  EXPECT_EQ(modeText(CatMode::kCw, d), "CW      ");
  EXPECT_EQ(modeText(CatMode::kPkt, d), "PKT     ");
  EXPECT_EQ(modeText(CatMode::kRtty, d), "RTTY    ");
  EXPECT_EQ(static_cast<int>(CatMode::kAm), 6);  // the DEF_VMODE code
}

TEST(CatConversionsTest, SignalReportFromTheSmeter) {
  struct Case {
    int raw;
    const char* mode;
    int sm9, sm60;
    bool contestNumbers;
    const char* report;
  };
  const Case cases[] = {
      {50, "USB     ", 100, 220, false, "54     "},  {160, "CW      ", 100, 220, false, "599+30 "},
      {160, "CW      ", 100, 220, true, "599    "},   // contest numbers: no "+" part
      {100, "USB     ", 100, 220, false, "59     "},  // S9 itself
      {0, "RTTY    ", 100, 220, false, "509    "},   {255, "PKT     ", 100, 220, false, "599+77 "},
      {160, "CW", 100, 220, false, "59+30  "},        // compared as they stand
      {102, "USB     ", 100, 101, false, "59+120 "},  // 100 dB or more in full
      {255, "FSK     ", 100, 101, false, "599+999"},  // the most the seven characters hold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.raw) + " " + c.mode);
    settings::VEL_DEFINITIONS d = catSettings();
    d.DEF_SMETER = true;
    d.DEF_SM9 = static_cast<std::uint16_t>(c.sm9);
    d.DEF_SM60 = static_cast<std::uint16_t>(c.sm60);
    d.DEF_QSONR = c.contestNumbers;
    ASSERT_TRUE(smeterConfigured(d));
    EXPECT_EQ(GENSMETER(c.raw, c.mode, d), c.report);
  }
  settings::VEL_DEFINITIONS d = catSettings();
  d.DEF_SMETER = true;
  d.DEF_SM9 = 0;
  d.DEF_SM60 = 220;
  EXPECT_FALSE(smeterConfigured(d));
  d.DEF_SM9 = 100;
  d.DEF_SM60 = 100;
  EXPECT_FALSE(smeterConfigured(d));
  d.DEF_SM60 = 220;
  d.DEF_SMETER = false;
  EXPECT_FALSE(smeterConfigured(d));
}

}  // namespace
}  // namespace station::cat
