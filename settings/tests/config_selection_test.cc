/*
 * Checks how start-up settles which configuration is active and how old search definitions are
 * carried over. GETACTUALCONFIG reads the name from velmar.ini in the program folder; if there is
 * none, it makes Standard active and seeds the shipped configuration files with the log location
 * and the time difference. PATCHBRO appends the rows of an old table to the current one and
 * removes the old file. Each test first puts its files into the scratch program folder, then makes
 * the call, then looks at what is on disk.
 */
#include "settings/config_selection.h"

#include <gtest/gtest.h>

#include "framework/award_titles.h"
#include "framework/inifile.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/os/testing/zone_guard.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "settings/tests/config_fixture.h"

namespace settings {
namespace {

class ConfigSelectionTest : public settings::testing::ConfigTest {
 protected:
  // Joins the three values so that one comparison covers them all; "||" means that all three are
  // empty.
  std::string pathsOf(std::string_view config) {
    framework::INIFILE file(shippedConfigurationPath(config));
    return file.getString("velmar_paths", "Logfile_Path") + "|" +
           file.getString("velmar_paths", "Logfile_name") + "|" +
           file.getString("velmar_paths", "VelMar_Path");
  }
};

TEST_F(ConfigSelectionTest, ANamedConfigurationIsTakenAndNothingWritten) {
  scratch_.write("velmar.ini", "[Velmar_Config]\nActual_Config=Contest 2006\n");
  GETACTUALCONFIG();
  EXPECT_EQ(framework::activeConfiguration(), "Contest 2006");
  // Compared as whole text, so even a rewrite with the same values in another form would fail.
  EXPECT_EQ(scratch_.read("velmar.ini"), "[Velmar_Config]\nActual_Config=Contest 2006\n");
  EXPECT_FALSE(std::filesystem::exists(shippedConfigurationPath("Standard")));
}

TEST_F(ConfigSelectionTest, TheFirstStartMakesStandardActiveAndSeedsTheLogLocation) {
  // A key without a value counts as no configuration, while the log location beside it is still
  // used for seeding.
  scratch_.write("velmar.ini",
                 "[Velmar_Config]\nActual_Config=\n[velmar_paths]\nLogfile_Path=c:\\logs\\\n"
                 "Logfile_name=mylog\n");
  // An existing file with another log path shows that seeding replaces the path, unlike the time
  // difference, which stays if present.
  scratch_.write("VelCfg/UKW-Contest.cfg", "[velmar_paths]\nLogfile_Path=D:\\OLD\\\n");
  GETACTUALCONFIG();
  EXPECT_EQ(framework::activeConfiguration(), "Standard");
  // The file gets the name in upper case, while the active name keeps the spelling "Standard".
  EXPECT_EQ(framework::INIFILE(velmarIniPath()).getString("Velmar_Config", "Actual_Config"),
            "STANDARD");
  std::string expected = "c:\\logs\\|mylog|" + os::programFolder();
  for (std::string_view config : kShippedConfigurations)
    EXPECT_EQ(pathsOf(config), expected) << config;
}

TEST_F(ConfigSelectionTest, AMissingVelmarIniCountsAsAFirstStart) {
  GETACTUALCONFIG();
  EXPECT_EQ(framework::activeConfiguration(), "Standard");
  EXPECT_EQ(framework::INIFILE(shippedConfigurationPath("IARU-Fieldday"))
                .getString("velmar_paths", "Logfile_name"),
            "");
  // There is no log location to copy, but the program folder is still entered, so the three values
  // are not all empty.
  EXPECT_NE(pathsOf("IARU-Fieldday"), "||");
}

TEST_F(ConfigSelectionTest, TheFirstStartTakesTheTimeDifferenceFromTheSystemsZone) {
  struct Case {
    const char* tz;
    const char* timediff;
    const char* daylight;
  };
  // The difference is what must be added to local standard time to reach UTC: -1 for Berlin, 5 for
  // New York. Summer time does not change it but shows only in the YES or NO, so the results hold
  // all year.
  for (const Case& c : {Case{"Europe/Berlin", "-1", "YES"}, Case{"America/New_York", "5", "YES"},
                        Case{"UTC", "0", "NO"}, Case{"Asia/Tokyo", "-9", "NO"}}) {
    os::testing::ZoneGuard zone(c.tz);
    // Each round has to be a first start again. The name and the differences stored by the round
    // before would otherwise be kept.
    std::filesystem::remove_all(scratch_ / "VelCfg");
    std::filesystem::remove(velmarIniPath());
    // An installation's own difference stays.
    scratch_.write("VelCfg/UKW-Contest.cfg", "[velmar_config_general]\ntimediff=3\n");
    GETACTUALCONFIG();
    framework::INIFILE standard(shippedConfigurationPath("Standard"));
    EXPECT_EQ(standard.getString("velmar_config_general", "timediff"), c.timediff) << c.tz;
    EXPECT_EQ(standard.getString("velmar_config_general", "Daylight_time"), c.daylight) << c.tz;
    framework::INIFILE contest(shippedConfigurationPath("UKW-Contest"));
    EXPECT_EQ(contest.getString("velmar_config_general", "timediff"), "3") << c.tz;
    // A configuration that has its own difference does not get the daylight switch either.
    EXPECT_EQ(contest.getString("velmar_config_general", "Daylight_time"), "") << c.tz;
  }
}

class PatchBroTest : public ConfigSelectionTest {
 protected:
  std::string table(const std::string& name) { return scratch_ / name; }
  void makeTable(const std::string& name, const std::vector<table::FieldSpec>& fields,
                 const std::vector<std::string>& names) {
    // A failed assertion here leaves only this helper, not the test that called it.
    ASSERT_TRUE(table::createTable(table(name), fields));
    table::WorkArea area;
    // Opened for this area alone and writable, as rows are appended; it is closed again below
    // before PATCHBRO needs the file.
    area.use(table(name), {}, {.shared = false, .readOnly = false});
    for (const std::string& n : names) {
      area.append();
      area.fieldPut("NAME", xbase::Value(n));
    }
    area.close();
  }
};

TEST_F(PatchBroTest, OldSearchDefinitionsMoveIntoTheCurrentTable) {
  makeTable("srch_def.dbf", {{"NAME", 'C', 10}, {"EXPR", 'C', 40}}, {"NEW"});
  // The two tables share only NAME: EXPR exists just in the current table and OLDONLY just in the
  // old one, so the rows must be matched by field name.
  makeTable("srchdefo.dbf", {{"NAME", 'C', 10}, {"OLDONLY", 'N', 3}}, {"OLD1", "OLD2"});
  PATCHBRO();
  EXPECT_FALSE(os::fileExists(table("srchdefo.dbf")));
  table::WorkArea area;
  area.use(table("srch_def"));
  // One row was there and two are added. The old rows come after the existing one in their own
  // order, so row 3 is OLD2.
  EXPECT_EQ(area.lastRec(), 3u);
  area.goTo(3);
  EXPECT_EQ(area.fieldGet("NAME"), xbase::Value("OLD2      "));
  // A field the old table lacks stays blank in the rows taken over.
  EXPECT_EQ(area.fieldGet("EXPR"), xbase::Value(std::string(40, ' ')));
}

TEST_F(PatchBroTest, NothingHappensWithoutTheOldTable) {
  makeTable("srch_def.dbf", {{"NAME", 'C', 10}}, {"NEW"});
  PATCHBRO();
  table::WorkArea area;
  area.use(table("srch_def"));
  EXPECT_EQ(area.lastRec(), 1u);
}

}  // namespace
}  // namespace settings
