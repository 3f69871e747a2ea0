#include "radio/messages.h"

#include <gtest/gtest.h>

#include "framework/award_titles.h"
#include "framework/inifile.h"
#include "platform/os/sound.h"
#include "platform/xbase/date.h"
#include "platform/xbase/settings.h"
#include "settings/config_selection.h"
#include "settings/tests/config_fixture.h"

namespace radio {
namespace {

// Message numbers of the scratch language files (not the shipped ones).
constexpr int kPlaceholders = 9001;
constexpr int kTwice = 9002;
constexpr int kMissing = 9999;

class MessagesTest : public settings::testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    settings::definitions() = settings::VEL_DEFINITIONS();
    scratch_.write("lang/VELMARUK.txt", "9001=A $1$ B $2$ C $3$\n9002=$1$ and $1$\n");
    scratch_.write("lang/VELMARGE.txt", "9001=Deutsch $1$\n");
  }
  void TearDown() override {
    settings::definitions() = settings::VEL_DEFINITIONS();
    SETGENERALVALUES();
    ConfigTest::TearDown();
  }
  xbase::DateFormatGuard dateFormat_;
  xbase::LanguageGuard language_;
  os::RecordingSoundSink sound_;
  os::SoundSinkGuard soundGuard_{sound_};
};

TEST_F(MessagesTest, PlaceholdersAreFilledInOrderEachOverThePreviousResult) {
  settings::definitions().DEF_LANGUAGE = 2;
  SETGENERALVALUES();
  EXPECT_EQ(ERR_MSG(kPlaceholders), "A $1$ B $2$ C $3$");
  EXPECT_EQ(ERR_MSG(kPlaceholders, "x"), "A x B $2$ C $3$");
  EXPECT_EQ(ERR_MSG(kPlaceholders, "x", "y", "z"), "A x B y C z");
  // The first argument brings a "$2$" that the second step replaces.
  EXPECT_EQ(ERR_MSG(kPlaceholders, "[$2$]", "y"), "A [y] B y C $3$");
  EXPECT_EQ(ERR_MSG(kPlaceholders, std::nullopt, "y"), "A $1$ B y C $3$");
  EXPECT_EQ(ERR_MSG(kTwice, "$1$!"), "$1$! and $1$!");
  EXPECT_EQ(ERR_MSG(kMissing, "x"), "");
}

TEST_F(MessagesTest, BeepsOnlyWhenErrorTonesAreOnEvenForAMissingText) {
  settings::definitions().DEF_LANGUAGE = 2;
  SETGENERALVALUES();
  ERR_MSG(kPlaceholders);
  EXPECT_TRUE(sound_.events().empty());
  settings::definitions().DEF_ERRORTON = true;
  EXPECT_EQ(ERR_MSG(kMissing), "");
  using Event = os::RecordingSoundSink::Event;
  EXPECT_EQ(sound_.events(),
            (std::vector<Event>{{Event::Kind::kBeep, os::kBeepExclamation, 0, 0}}));
}

TEST_F(MessagesTest, LanguageAndDateFormatFollowTheSettings) {
  struct Case {
    std::uint8_t language;
    std::string date;
    std::string help, library, report, format, text;
  };
  const Case cases[] = {
      {1, "EUROPEAN", "VELMARGE.CHM", "VELMARGE.DLL", "rp2ger32.dll", "DD.MM.YYYY", "Deutsch x"},
      {2, "AMERICAN", "VELMARUK.CHM", "VELMARUK.DLL", "rp2eng32.dll", "MM/DD/YYYY",
       "A x B $2$ C $3$"},
      {0, "", "VELMARUK.CHM", "VELMARUK.DLL", "rp2eng32.dll", "MM/DD/YYYY", "A x B $2$ C $3$"},
      {1, "EUROPEAN ", "VELMARGE.CHM", "VELMARGE.DLL", "rp2ger32.dll", "MM/DD/YYYY", "Deutsch x"},
  };
  for (const Case& c : cases) {
    settings::definitions().DEF_LANGUAGE = c.language;
    settings::definitions().DEF_DATE = c.date;
    EXPECT_EQ(SETGENERALVALUES(), c.help);
    EXPECT_EQ(languageLibraryPath(), scratch_ / c.library);
    EXPECT_EQ(framework::reportLanguageLibrary(), scratch_ / c.report);
    EXPECT_EQ(xbase::settings().dateFormat, c.format);
    EXPECT_EQ(xbase::DTOC(xbase::Date::fromYmd(2005, 12, 24)),
              c.format == "DD.MM.YYYY" ? "24.12.2005" : "12/24/2005");
    EXPECT_EQ(ERR_MSG(kPlaceholders, "x"), c.text) << int(c.language);
  }
}

TEST_F(MessagesTest, MissingLanguageFilesGiveEmptyTexts) {
  std::filesystem::remove_all(scratch_.path() / "lang");
  settings::definitions().DEF_LANGUAGE = 1;
  EXPECT_EQ(SETGENERALVALUES(), "VELMARGE.CHM");
  EXPECT_EQ(ERR_MSG(kPlaceholders, "x"), "");
}

TEST_F(MessagesTest, InstallerLanguageReachesTheThreeShippedConfigurations) {
  struct Case {
    std::string left, expected;
  };
  for (const Case& c : {Case{"DeUtScH", "GERMAN"}, Case{" deutsch ", "GERMAN"},
                        Case{"GERMAN", "ENGLISH"}, Case{"", "ENGLISH"}}) {
    framework::INIFILE ini(settings::velmarIniPath());
    if (!c.left.empty()) ini.writeString("velmar_config_general", "InstLang", c.left);
    INSTLANG2VELMAR();
    EXPECT_EQ(ini.getSection("velmar_config_general"), std::nullopt) << c.left;
    for (std::string_view name : settings::kShippedConfigurations)
      EXPECT_EQ(framework::INIFILE(settings::shippedConfigurationPath(name))
                    .getString("velmar_config_general", "Language"),
                c.expected)
          << name << " " << c.left;
  }
}

}  // namespace
}  // namespace radio
