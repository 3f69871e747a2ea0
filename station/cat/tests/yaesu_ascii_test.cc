// The Yaesu ASCII commands and answers as plain functions.
#include "station/cat/yaesu_ascii.h"

#include <gtest/gtest.h>

#include "station/testing/cat_settings.h"

namespace station::cat {
namespace {

settings::VEL_DEFINITIONS yaesuSettings(std::int32_t model) {
  settings::VEL_DEFINITIONS d = testing::withModeTexts();
  d.DEF_ADDR = model;
  d.DEF_SMETER = true;
  d.DEF_SM9 = 100;
  d.DEF_SM60 = 220;
  return d;
}

TEST(YaesuAsciiTest, ModeCharactersBothWays) {
  const std::pair<char, std::optional<CatMode>> decoded[] = {
      {'1', CatMode::kLsb},  {'2', CatMode::kUsb},  {'3', CatMode::kCw}, {'7', CatMode::kCw},
      {'4', CatMode::kFm},   {'B', CatMode::kFm},   {'5', CatMode::kAm}, {'D', CatMode::kAm},
      {'6', CatMode::kRtty}, {'9', CatMode::kRtty}, {'C', std::nullopt},
  };
  for (auto [c, mode] : decoded) EXPECT_EQ(yaesuAsciiMode(c), mode) << c;
  for (CatMode m :
       {CatMode::kLsb, CatMode::kUsb, CatMode::kCw, CatMode::kFm, CatMode::kAm, CatMode::kRtty})
    EXPECT_EQ(yaesuAsciiMode(*yaesuAsciiModeChar(m)), m);
  EXPECT_EQ(yaesuAsciiModeChar(CatMode::kPkt), std::nullopt);
  EXPECT_TRUE(yaesuAsciiModel(450) && yaesuAsciiModel(950) && yaesuAsciiModel(2000));
  EXPECT_FALSE(yaesuAsciiModel(817));
}

TEST(YaesuAsciiTest, AnswerCheckByLength) {
  struct Case {
    const char* name;
    std::int32_t model;
    const char* answer;
    std::optional<CatMode> mode;
    const char* entry;
    const char* report;
  };
  const Case cases[] = {
      {"IF", 950, "IF00107074000+000000300000;", CatMode::kCw, "7.074", ""},
      {"FA", 2000, "FA07074000;", std::nullopt, "7.074", ""},
      {"FB", 450, "FB14074000;", std::nullopt, "14.074", ""},
      {"MD", 950, "MD02;", CatMode::kUsb, "", ""},
      {"SM", 950, "SM0160;", std::nullopt, "", "599+30 "},
      {"IF of a byte model", 817, "IF00107074000+000000300000;", std::nullopt, "", ""},
      {"FA with letters", 950, "FA0707x000;", std::nullopt, "", ""},
      {"other length", 950, "FA007074000;", std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings::VEL_DEFINITIONS d = yaesuSettings(c.model);
    d.DEF_UQRG = 0;
    const CatReading r = CHECKYAESUNEW(c.answer, "CW      ", d);
    EXPECT_EQ(r.mode, c.mode);
    EXPECT_EQ(r.qrg ? r.qrg->entry : "", std::string(c.entry));
    EXPECT_EQ(r.report.value_or(""), c.report);
  }
  settings::VEL_DEFINITIONS d = yaesuSettings(950);
  d.DEF_UQRG = 3;
  EXPECT_EQ(GETQRGYAESUNEW("FA07074000;", d)->entry, "7.074000");
  EXPECT_EQ(GETQRGYAESUNEW("FA07074000;", d)->manual, "0007.07400");
  EXPECT_EQ(CHECKYAESUNEW("MD0X;", "", d).modeUnknown, true);
}

TEST(YaesuAsciiTest, CommandsAndWhatTheTransceiverSendsByItself) {
  EXPECT_EQ(yaesuAsciiQrgCommand(7'074'000), "FA07074000;");
  EXPECT_EQ(yaesuAsciiQrgCommand(99'999'999), "FA99999999;");
  EXPECT_EQ(yaesuAsciiQrgCommand(100'000'000), std::nullopt);
  const std::pair<const char*, bool> taken[] = {
      {"IF00107074000+000000300000;", true},
      {"FA07074000;", true},
      {"FB07074000;", true},
      {"MD02;", true},
      {"SM0160;", false},
      {"ID0670;", false},
      {"MD0;", false},
      {"XX00107074000+000000300000;", false},
  };
  for (auto [received, take] : taken) EXPECT_EQ(yaesuAsciiTakes(received), take) << received;
}

}  // namespace
}  // namespace station::cat
