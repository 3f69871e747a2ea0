// The Kenwood commands and answers as plain functions: mode digits both ways, frequency and
// S-meter digits, the answer check by length and what the notification handler takes.
#include "station/cat/kenwood_ascii.h"

#include <gtest/gtest.h>

#include "station/testing/cat_settings.h"

namespace station::cat {
namespace {

// The model code travels in DEF_ADDR, the field that holds the bus address for Icom. S9 at 15 and
// S9+60 at 30 make each step above S9 worth 4 dB, and 30 is also the highest value the S-meter
// reader returns.
settings::VEL_DEFINITIONS kenwoodSettings(std::int32_t model) {
  settings::VEL_DEFINITIONS d = testing::withModeTexts();
  d.DEF_ADDR = model;
  d.DEF_SMETER = true;
  d.DEF_SM9 = 15;
  d.DEF_SM60 = 30;
  return d;
}

// An IF answer of 38 characters with the frequency digits, mode digit and VFO.
std::string information(const char* digits, char mode, char vfo) {
  // The answer check goes by length, so `digits` must have exactly 11 characters: 2 + 11 + 5
  // blanks + 11 + mode + VFO + 7 makes 38. The mode digit then stands at character 30 and the VFO
  // at 31.
  return std::string("IF") + digits + "     +0000000000" + mode + vfo + "000000;";
}

// Two digits each stand for CW ('3', '7') and RTTY ('6', '9'), but sending uses '3' and '6', so a
// digit does not always survive the round trip.
TEST(KenwoodAsciiTest, ModeDigitsBothWays) {
  const std::pair<char, std::optional<CatMode>> decoded[] = {
      {'1', CatMode::kLsb}, {'2', CatMode::kUsb}, {'3', CatMode::kCw},   {'7', CatMode::kCw},
      {'4', CatMode::kFm},  {'5', CatMode::kAm},  {'6', CatMode::kRtty}, {'9', CatMode::kRtty},
      {'8', std::nullopt},  {'0', std::nullopt},
  };
  for (auto [digit, mode] : decoded) EXPECT_EQ(kenwoodMode(digit), mode) << digit;
  const settings::VEL_DEFINITIONS d = kenwoodSettings(2000);
  const std::pair<const char*, std::optional<char>> sent[] = {
      {"SSB", '1'}, {"LSB", '1'},  {"CW", '3'},           {"FM", '4'},
      {"AM", '5'},  {"RTTY", '6'}, {"PKT", std::nullopt}, {"FT8", std::nullopt},
  };
  // At 7.1 MHz SSB means the lower sideband, hence '1' in the table; the check after the loop
  // covers the upper one.
  for (auto [mode, digit] : sent) EXPECT_EQ(XLT_MODE_KENWOOD(mode, "7.1", d), digit) << mode;
  EXPECT_EQ(XLT_MODE_KENWOOD("SSB", "14.2", d), '2');
}

TEST(KenwoodAsciiTest, AnswerCheckByLength) {
  struct Case {
    const char* name;
    std::int32_t model;
    std::string answer;
    std::optional<CatMode> mode;
    // Tells a mode digit that was received but not recognised from an answer that carries no mode;
    // `mode` is nullopt in both cases.
    bool modeUnknown;
    const char* entry;   // "" no frequency
    const char* report;  // "" no report
  };
  // The same text can count for one model and be ignored for another: the 14 and 4 character
  // answers are read for 2000 only. In the S-meter cases raw 8 gives 8 * 9 / 15 = 4.8, cut to S4,
  // and 45 is first limited to 30, which is S9+60.
  const Case cases[] = {
      {"IF in CW", 480, information("00014070000", '3', '0'), CatMode::kCw, false, "14.070", ""},
      {"IF of model 2000", 2000, information("00007074000", '1', '1'), CatMode::kLsb, false,
       "7.074", ""},
      {"IF with an unknown mode", 480, information("00014070000", '8', '0'), std::nullopt, true,
       "14.070", ""},
      {"FA of model 2000", 2000, "FA00014074000;", std::nullopt, false, "14.074", ""},
      {"FA of another model", 480, "FA00014074000;", std::nullopt, false, "", ""},
      {"MD of model 2000", 2000, "MD2;", CatMode::kUsb, false, "", ""},
      {"MD of another model", 7, "MD2;", std::nullopt, false, "", ""},
      {"SM0 of model 2000", 2000, "SM00015;", std::nullopt, false, "", "59     "},
      {"SM of another model", 7, "SM0008;", std::nullopt, false, "", "54     "},
      {"S-meter above 30", 480, "SM00045;", std::nullopt, false, "", "59+60  "},
      {"other length", 2000, "ID019;", std::nullopt, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CatReading r = CHECKKENWOOD(c.answer, "USB     ", kenwoodSettings(c.model));
    EXPECT_EQ(r.mode, c.mode);
    EXPECT_EQ(r.modeUnknown, c.modeUnknown);
    EXPECT_EQ(r.qrg ? r.qrg->entry : "", std::string(c.entry));
    EXPECT_EQ(r.report.value_or(""), c.report);
    // The delivery order is set even when the answer yielded nothing else.
    EXPECT_EQ(r.order, DeliveryOrder::kEntryFirst);
  }
}

TEST(KenwoodAsciiTest, FrequencyDigitsAndTheWholeMhzOffset) {
  settings::VEL_DEFINITIONS d = kenwoodSettings(480);
  d.DEF_UQRG = 3;
  // The frequency digits stand at the same place in "IF" and "FA" answers, so one function reads
  // both whatever their length.
  auto pair = GETQRGKENWOOD(information("00014070000", '3', '0'), d);
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->entry, "14.070000");
  EXPECT_EQ(pair->manual, "0014.07000");
  // 28.150 + 116 gives 144.150; the remaining 500 kHz of the offset are left out.
  d.DEF_CATOFFSET = 116'500;  // only the whole 116 MHz
  EXPECT_EQ(GETQRGKENWOOD("FA00028150000;", d)->entry, "144.150000");
  EXPECT_FALSE(GETQRGKENWOOD("FA0002815x000;", d));
}

// Models 480 and 2000 have one more digit after "SM", which moves the four value digits along by
// one: "SM00012;" and "SM0012;" both read 12. Request, answer length and digit position must
// therefore change together for a model.
TEST(KenwoodAsciiTest, SmeterDigitsByModel) {
  EXPECT_EQ(GETSMETERKENWOOD("SM00012;", 2000), 12);
  EXPECT_EQ(GETSMETERKENWOOD("SM00012;", 480), 12);
  EXPECT_EQ(GETSMETERKENWOOD("SM0012;", 7), 12);
  EXPECT_EQ(GETSMETERKENWOOD("SM0031;", 7), 30);
  EXPECT_EQ(kenwoodSmeterRequest(480), "SM0;");
  EXPECT_EQ(kenwoodSmeterRequest(7), "SM;");
  EXPECT_EQ(kenwoodSmeterLength(2000), 8);
  EXPECT_EQ(kenwoodSmeterLength(7), 7);
}

// Eleven digits are the limit of the field: 99'999'999'999 just fits, while one hertz more or a
// negative value gives no command at all.
TEST(KenwoodAsciiTest, FrequencyCommands) {
  EXPECT_EQ(kenwoodQrgCommand(14'074'000, '0'), "FA00014074000;");
  EXPECT_EQ(kenwoodQrgCommand(7'050'000, '1'), "FB00007050000;");
  EXPECT_EQ(kenwoodQrgCommand(99'999'999'999, '0'), "FA99999999999;");
  EXPECT_EQ(kenwoodQrgCommand(100'000'000'000, '0'), std::nullopt);
  EXPECT_EQ(kenwoodQrgCommand(-1, '0'), std::nullopt);
}

TEST(KenwoodAsciiTest, AnswersTakenFromWhatTheTransceiverSends) {
  const std::string info = information("00014070000", '3', '0');
  struct Case {
    std::int32_t model;
    std::string received;
    bool taken;
  };
  // Length alone does not decide, as "AI2;" is as long as "MD3;" but is refused. Model 2000 also
  // refuses the information answer here, although CHECKKENWOOD can decode it for that model.
  const Case cases[] = {
      {2000, "FA00014074000;", true},
      {2000, "FB00014074000;", true},
      {2000, "MD3;", true},
      {2000, info, false},
      {2000, "AI2;", false},
      {2000, "XY0123456789012;", false},
      {480, info, true},
      {480, "FA00014074000;", false},
      {480, "MD3;", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kenwoodTakes(c.received, c.model), c.taken) << c.model << " " << c.received;
}

}  // namespace
}  // namespace station::cat
