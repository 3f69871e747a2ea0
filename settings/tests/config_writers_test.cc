// What the writers put into the file, and how they report a write that failed.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "framework/tokens.h"
#include "platform/ini/profile.h"
#include "settings/config_name.h"
#include "settings/config_reading.h"
#include "settings/settings_band_plan.h"
#include "settings/settings_callbook.h"
#include "settings/settings_colours.h"
#include "settings/settings_general.h"
#include "settings/settings_packet.h"
#include "settings/settings_paths_fonts.h"
#include "settings/settings_qso_defaults.h"
#include "settings/tests/config_fixture.h"

namespace settings {
namespace {

using Names = std::vector<std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

class ConfigWritersTest : public testing::ConfigTest {
 protected:
  // Reads the file directly, without the rules of GETINIVALUES. The marker "<missing>" keeps a key
  // that is absent apart from one written with an empty value.
  std::string value(std::string_view section, std::string_view key) const {
    return ini::readValue(configurationPath(), section, key).value_or("<missing>");
  }
  Names keys(std::string_view section) const { return ini::readKeys(configurationPath(), section); }
};

TEST_F(ConfigWritersTest, GeneralKeysAreWrittenInTheirForms) {
  VEL_DEFINITIONS d;
  d.DEF_TD = -3;
  d.DEF_EIGLG = -12.5;
  // Stored with six decimals and rounded, not cut: 52.1234567 becomes 52.123457.
  d.DEF_EIGBR = 52.1234567;
  d.DEF_HQ_SDATE = xbase::Date::fromYmd(2024, 1, 31);
  d.DEF_LANGUAGE = 1;
  d.DEF_NAM = "Anna";
  d.DEF_CALL = "dl1abc";
  d.DEF_DAYLIGHT = true;
  d.DEF_REAL = false;
  d.DEF_BACKG = 2;
  ASSERT_FALSE(PUTINIGENERAL("c:\\log\\", "mylog", d));
  const std::string_view s = "velmar_config_general";
  EXPECT_EQ(value("velmar_paths", "Logfile_Path"), "c:\\log\\");  // a path as given
  EXPECT_EQ(value(s, "timediff"), "-3");
  EXPECT_EQ(value(s, "ownLongitude"), "-12.500000");
  EXPECT_EQ(value(s, "ownLatitude"), "52.123457");
  EXPECT_EQ(value(s, "homeQthStartDate"), "20240131");
  // An empty date still writes its key, with no value, so that an earlier date in the file is
  // replaced.
  EXPECT_EQ(value(s, "homeQthEndDate"), "");
  EXPECT_EQ(value(s, "language"), "GERMAN");
  EXPECT_EQ(value(s, "ownName"), "Anna");
  // The callsign is upper-cased; the name above is kept as typed.
  EXPECT_EQ(value(s, "ownCallsign"), "DL1ABC");
  EXPECT_EQ(value(s, "Daylight_time"), "YES");
  EXPECT_EQ(value(s, "QSOeingabe"), "D");
  EXPECT_EQ(value(s, "ShellBackgroundVal"), "<missing>");  // PUTINISHELL's key
  // The count catches a key that is added or lost without a check of its own.
  EXPECT_EQ(keys(s).size(), 24u);
  ASSERT_FALSE(PUTINISHELL(d));
  EXPECT_EQ(value(s, "ShellBackgroundVal"), "2");
}

TEST_F(ConfigWritersTest, EachWriterLeavesTheOtherWritersKeys) {
  VEL_DEFINITIONS d;
  d.DEF_CD_QRZ_INST = true;
  d.DEF_CDCALL = true;
  ASSERT_FALSE(PUTINICB("C:\\cd\\", "", d));
  // Both switches are turned round between the two writers. If PUTINIQSLMGR also wrote the
  // callbook's keys, the YES stored by PUTINICB would become NO.
  d.DEF_CDCALL = false;
  d.DEF_CD_QRZ_INST = false;
  ASSERT_FALSE(PUTINIQSLMGR("m:\\mgr\\", d));
  EXPECT_EQ(value("velmar_cd_mgr_config", "callbook_qrz_installed"), "YES");
  EXPECT_EQ(value("velmar_cd_mgr_config", "qslmgr_from_callbook"), "NO");
  EXPECT_EQ(value("velmar_paths", "qslmgr_path"), "m:\\mgr\\");
  // PUTINICB also puts the path into the named store, so it holds without a new read of the
  // configuration.
  EXPECT_EQ(framework::GETGLOBAL(xbase::Symbol("GCCD_PATH")), xbase::Value("C:\\cd\\"));

  ASSERT_FALSE(PUTINIPFCOPY(d));
  EXPECT_EQ(keys("velmar_prev_fields_copy").size(), 30u);
}

TEST_F(ConfigWritersTest, AFailedWriteIsReported) {
  // Without its folder the configuration file cannot be created, so each writer below must report
  // its failure.
  std::filesystem::remove_all(scratch_.path() / "VelCfg");
  VEL_DEFINITIONS d;
  EXPECT_EQ(PUTINIPFCOPY(d), std::errc::no_such_file_or_directory);
  EXPECT_EQ(PUTINICB("", "", d), std::errc::no_such_file_or_directory);
  EXPECT_TRUE(PUTLOGFILEPATH());
  std::array<std::string, 10> modes{};
  EXPECT_TRUE(PUTPACKETDXCCMATRIXVALUES(modes));
}

TEST_F(ConfigWritersTest, FieldOrderIsStoredAndTakenAtOnce) {
  // The order is stored as given, even with a single group of four numbers. The switch also goes
  // to the named store, so no re-read is needed.
  ASSERT_FALSE(PUTQSOFIELDSEQ("1,2,1,0", true));
  EXPECT_EQ(value("velmar_config_fields", "qsoin_fields"), "1,2,1,0");
  EXPECT_EQ(value("Velmar_Config_Fields", "field_callsign"), "YES");
  EXPECT_EQ(keys("velmar_config_fields").size(), 2u);  // one section, whatever its spelling
  EXPECT_EQ(framework::GETGLOBAL(xbase::Symbol("QSOINCALLFIELD")), xbase::Value(true));
}

// The band plan as the band-plan dialog leaves it: only the pairs given, in their order, upper-
// cased, with the frequencies as entered.
TEST_F(ConfigWritersTest, BandPlanReplacesTheWholeSection) {
  // Band5 appears in the old plan and in the new one, Band9 too but with other content, and a
  // later section must come through the replacement unharmed.
  writeConfig(
      "[velmar_freq_values]\r\nBand5=80M:3.5-3.8,CW:3.5-3.6\r\nBand9=OLD:1-2\r\n"
      "[DiplomModes]\r\nWAZ_Phonie1=SSB\r\n[after]\r\nx=1\r\n");
  Pairs plan = {{"Band9", "20m:14.000-14.350,cw:14.000-14.070"}, {"Band5", "80m:3.5-3.8"}};
  ASSERT_FALSE(PUTFREQVALUES(plan));
  // The keys stand in the order of the pairs given, not sorted and not in the order of the old
  // section.
  EXPECT_EQ(keys("velmar_freq_values"), (Names{"Band9", "Band5"}));
  EXPECT_EQ(value("velmar_freq_values", "Band9"), "20M:14.000-14.350,CW:14.000-14.070");
  EXPECT_EQ(value("after", "x"), "1");
  // An empty plan removes the old keys as well, rather than being taken as nothing to do.
  ASSERT_FALSE(PUTFREQVALUES({}));
  EXPECT_EQ(keys("velmar_freq_values"), Names{});

  std::array<std::string, kWacModeKeys> modes{};
  // The index gives the key: entry 0 is WAC_Phonie1 and entry 29 is WAC_SAT6.
  modes[0] = "ssb";
  modes[29] = "satel";
  ASSERT_FALSE(PUTWACMODEVALUES(modes));
  Names wac = keys("DiplomModes");
  // Thirty keys are written and the WAZ_Phonie1 already there stays in front, so this writer
  // updates the section, where the band plan replaces it. That is why entry 29 is found at place
  // 30.
  ASSERT_EQ(wac.size(), 31u);
  EXPECT_EQ(wac[0], "WAZ_Phonie1");
  EXPECT_EQ(wac[1], "WAC_Phonie1");
  EXPECT_EQ(wac[30], "WAC_SAT6");
  EXPECT_EQ(value("DiplomModes", "WAC_Phonie1"), "SSB");
  EXPECT_EQ(value("DiplomModes", "WAC_SAT6"), "SATEL");
  // A mode left empty still gets its key, with no value.
  EXPECT_EQ(value("DiplomModes", "WAC_CW3"), "");
}

TEST_F(ConfigWritersTest, BandListsKeepOnlyTheBandsOfTheTable) {
  // Names in the table are padded to six characters, yet "20M" and "40M   " both find their band:
  // trailing blanks do not matter in the match.
  const std::vector<BandPair> bands = {{"40M   ", 7}, {"20M   ", 14}, {"2M    ", 144}};
  writeConfig("[velmar_search_bands]\r\nBand80M=3\r\n[packet_search_bands]\r\nBand10M=28\r\n");
  VEL_DEFINITIONS d;
  Names searched = {"20M", "40M   ", "6M"};
  ASSERT_FALSE(PUTINISEARCHES(searched, bands, d));
  // The old Band80M is gone, and 6M is dropped because the table does not have it. The order is
  // that of the names asked for, not the table's.
  EXPECT_EQ(keys("velmar_search_bands"), (Names{"Band20M", "Band40M"}));
  EXPECT_EQ(value("velmar_search_bands", "Band40M"), "7");
  EXPECT_EQ(value("velmar_config_search_defaults", "search_sound"), "0");

  Names spotted = {"2M", "ALL", "23CM"};
  ASSERT_FALSE(PUTINIPACKET(std::span<const std::string>(spotted), bands, d));
  // "ALL" becomes the key AllBands with the value 1 and needs no entry in the table. It stands
  // first although it was given second; 23CM is dropped as unknown.
  EXPECT_EQ(keys("packet_search_bands"), (Names{"AllBands", "Band2M"}));
  EXPECT_EQ(value("packet_search_bands", "AllBands"), "1");
  EXPECT_EQ(value("packet_search_bands", "Band2M"), "144");
  EXPECT_EQ(keys("velmar_packet").size(), 40u);

  ASSERT_FALSE(PUTINIPACKET());  // the terminal's toggles leave the band filter alone
  EXPECT_EQ(keys("packet_search_bands").size(), 2u);
}

TEST_F(ConfigWritersTest, PacketListsAndMatrixModes) {
  // Without stored modes the first three places have defaults. There are always ten entries, each
  // padded to eight characters.
  EXPECT_EQ(GETPACKETDXCCMATRIXVALUES(),
            (Names{"SSB     ", "CW      ", "RTTY    ", "        ", "        ", "        ",
                   "        ", "        ", "        ", "        "}));
  std::array<std::string, kMatrixModes> modes{};
  modes[4] = "psk31";
  ASSERT_FALSE(PUTPACKETDXCCMATRIXVALUES(modes));
  Names read = GETPACKETDXCCMATRIXVALUES();
  // Once written, an empty first mode stays blank; the default SSB does not come back.
  EXPECT_EQ(read[0], "        ");
  EXPECT_EQ(read[4], "PSK31   ");

  ASSERT_FALSE(PUTINIPRCLUSTER("0010abc"));
  EXPECT_EQ(GETINIPRCLUSTER(), "0010ABC");
  EXPECT_EQ(GETINIPREXTRACALL(), "");

  EXPECT_EQ(GETINIPRSPOTDXCC(), Pairs{});
  ASSERT_FALSE(PUTINIPRSPOTDXCC(Pairs{{"PacketSpotBand14", "cont_eu"}, {"PacketSpotBand7", "X"}}));
  // The second write names only one of the two bands. The other keeps its value, so pairs are
  // merged into the section and not put in place of it.
  ASSERT_FALSE(PUTINIPRSPOTDXCC(Pairs{{"PacketSpotBand14", "CONT_ALL"}}));
  EXPECT_EQ(GETINIPRSPOTDXCC(),
            (Pairs{{"PacketSpotBand14", "CONT_ALL"}, {"PacketSpotBand7", "X"}}));
}

TEST_F(ConfigWritersTest, EuropeMapWritesCoordinatesThatAreNotReadBack) {
  VEL_DEFINITIONS d;
  // Fills the map's initial values, among them the worked colour 0xFF0000, which is stored below
  // as decimal 16711680.
  initialMapValues(d);
  d.DEF_EL_COOR = "1#2#3#4";
  d.DEF_EL_WIDTH = 3;
  ASSERT_FALSE(PUTELVALUES(d));
  EXPECT_EQ(keys("velmar_EuroLoc"),
            (Names{"worked_loc", "confirmed_loc", "worked_color", "confirmed_color",
                   "QrbGraphic_color", "regions", "coordinates", "line_width"}));
  EXPECT_EQ(value("velmar_EuroLoc", "worked_color"), "16711680");
  VEL_DEFINITIONS read;
  GETINIVALUES(read);
  // The coordinates are in the file but the read leaves them empty; the line width beside them
  // makes the round trip.
  EXPECT_EQ(read.DEF_EL_COOR, "");
  EXPECT_EQ(read.DEF_EL_WIDTH, 3);
}

TEST_F(ConfigWritersTest, ConfigurationNameIsWrittenToTheProgramIni) {
  ASSERT_FALSE(PUTCONFIGNAME("portable"));
  // The name goes to velmar.ini in the program folder, not to the active configuration's file, and
  // is upper-cased on the way.
  EXPECT_EQ(ini::readValue(scratch_ / "velmar.ini", "velmar_config", "actual_config"), "PORTABLE");
}

TEST(ConfigNameTest, CommandLineNamesOutsideTheConfigurationFolderAreRefused) {
  struct Case {
    const char* line;
    std::optional<std::string> name;
  };
  // An accepted name loses its ".cfg", is upper-cased and may contain blanks, as "FIELD DAY"
  // shows. Slashes of either kind, a drive colon and two dots in a row are refused, even in
  // "a..b", as is an empty name.
  for (const Case& c : {
           Case{"velmar.exe configname=portable.cfg", "PORTABLE"},
           Case{"velmar.exe PACKET_BLACK CONFIGNAME=Field Day", "FIELD DAY"},
           Case{"velmar.exe", std::nullopt},
           Case{"velmar.exe CONFIGNAME=..\\..\\secret", std::nullopt},
           Case{"velmar.exe CONFIGNAME=../x", std::nullopt},
           Case{"velmar.exe CONFIGNAME=sub/x", std::nullopt},
           Case{"velmar.exe CONFIGNAME=C:x", std::nullopt},
           Case{"velmar.exe CONFIGNAME=a..b", std::nullopt},
           Case{"velmar.exe CONFIGNAME=", std::nullopt},
       }) {
    EXPECT_EQ(CONFIGNAMEFROMCOMMANDLINE(c.line), c.name) << c.line;
  }
}

}  // namespace
}  // namespace settings
