// What GETINIVALUES makes of missing, empty and hand-written keys.
#include "settings/config_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/xbase/error.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/strings.h"
#include "settings/qso_entry_layout.h"
#include "settings/settings_general.h"
#include "settings/settings_paths_fonts.h"
#include "settings/tests/config_fixture.h"

namespace settings {
namespace {

using xbase::Value;

// Adds a one-step read of a given text to the fixture. The named store is emptied after each test,
// so the globals and fonts a test checks come from its own reads.
class ConfigReadingTest : public testing::ConfigTest {
 protected:
  // Replaces the whole file and fills a fresh record, so a key that is not in `text` counts as
  // missing. The read also sets globals and stored fonts, which is why some tests drop the
  // returned record and look only at those.
  VEL_DEFINITIONS read(const std::string& text) {
    writeConfig(text);
    VEL_DEFINITIONS record;
    EXPECT_FALSE(GETINIVALUES(record));
    return record;
  }
};

TEST_F(ConfigReadingTest, EmptyConfigurationGivesTheDocumentedValues) {
  // With no section in the file, two kinds of result meet here: groups that are skipped keep the
  // record's initial values, and groups that are read give the default of each missing key.
  VEL_DEFINITIONS d = read("");
  EXPECT_EQ(d.DEF_LANGUAGE, 2);
  EXPECT_TRUE(d.DEF_DIST_KM);
  EXPECT_EQ(d.DEF_TD, 0);
  EXPECT_FALSE(d.DEF_REAL);
  // Blank but not empty: the field has a fixed width of five, as "dl" becoming "DL   " shows
  // further down.
  EXPECT_EQ(d.DEF_DXCC, "     ");
  EXPECT_TRUE(d.DEF_CD_NOT_USED);
  EXPECT_EQ(d.DEF_CD_SORDER, "101202303");
  // Packet group skipped: the initial values stand, the rest is unset.
  EXPECT_EQ(d.DEF_COM, "COM1");
  EXPECT_EQ(d.DEF_BAUD, 19200);
  EXPECT_EQ(d.DEF_DBIT, 8);
  EXPECT_EQ(d.DEF_MAXRX, 200);
  EXPECT_EQ(d.DEF_MAXDX, 50);
  EXPECT_EQ(d.DEF_DXMSG, "XXXX");
  EXPECT_EQ(d.DEF_PRCMD, 27);
  EXPECT_EQ(d.DEF_PRPROG, 0);
  EXPECT_EQ(d.DEF_DXDXCC, 0);
  // Europe map skipped.
  EXPECT_EQ(d.DEF_EL_WRKD, 10);
  EXPECT_EQ(d.DEF_EL_CFMD, 1);
  // Written to the file, this colour is the decimal number 16711680.
  EXPECT_EQ(d.DEF_EL_WCLR, 0xFF0000u);
  EXPECT_EQ(d.DEF_EL_CCLR, 0xA300FFu);
  EXPECT_EQ(d.DEF_EL_WIDTH, 0);
  // The three preset regions are replaced, not extended: a configuration that lists one region
  // ends with one.
  ASSERT_EQ(d.DEF_EL_REGA.size(), 3u);
  EXPECT_EQ(::testing::PrintToString(Value(d.DEF_EL_REGA.at(2))),
            ::testing::PrintToString(Value(xbase::Array{-12, 35, 32, 72, "EUROPA"})));
  // CAT skipped entirely; rotor read, so its flow switches are on.
  EXPECT_FALSE(d.DEF_COMRIG);
  EXPECT_FALSE(d.DEF_CATDTR);
  EXPECT_FALSE(d.DEF_CATRTS);
  EXPECT_EQ(d.DEF_ICOM_CTRL_ADDR, 0);
  // Empty rather than eight blanks, because the group was skipped; a read of "usb" would be padded
  // to "USB     ".
  EXPECT_EQ(d.DEF_UUSB, "");
  EXPECT_TRUE(d.DEF_BIGBOY_DTR && d.DEF_BIGBOY_RTS && d.DEF_PROSISTEL_DTR && d.DEF_PROSISTEL_RTS);
  EXPECT_TRUE(d.DEF_MIXW_DATE && d.DEF_MIXW_USCOUNTY);
  EXPECT_FALSE(d.DEF_MIXW_ON);
  // White is the default only while the colour group is missing. With just LoggingClockFG written,
  // the clock's background reads as 0.
  EXPECT_EQ(d.DEF_IF_CLOCK_BG, 0xFFFFFFu);
  EXPECT_EQ(d.DEF_IF_NEWCALL_BG, 0xFFFFFFu);
  EXPECT_EQ(d.DEF_VRIG, "A   ");
  EXPECT_EQ(d.DEF_VQRG, std::string(16, ' '));
  EXPECT_EQ(d.DEF_VEQ, "");
  EXPECT_EQ(d.DEF_BRW_EDIT_MODE, "1");
  EXPECT_EQ(d.DEF_BRW_SEL_MODE, "3");
  EXPECT_EQ(logFolder(), "");
  EXPECT_EQ(storedFont("FONTQSOINCALL"), (FontSpec{"Arial", 12, true, false}));
  EXPECT_EQ(storedFont("FONTBBROWSER"), (FontSpec{"MS Sans Serif", 8, false, false}));
  EXPECT_EQ(storedFont("FONTQSONOTES"), (FontSpec{"Courier New", 10, false, false}));
  EXPECT_EQ(framework::GETGLOBAL(xbase::Symbol("QSOINCALLFIELD")), Value(false));
  xbase::Array layout = framework::GETGLOBAL(xbase::Symbol("AQSOINFIELDS")).asArray();
  // at() counts from 1, so at(26) is the last of the 26 entries. In the standard layout an entry's
  // first two numbers are both its own field number.
  ASSERT_EQ(layout.size(), 26u);
  EXPECT_EQ(::testing::PrintToString(Value(layout.at(26))),
            ::testing::PrintToString(Value(xbase::Array{26, 26, 1, 0})));
}

// A configuration switch re-reads into the same record: nothing of the old one may survive in a
// section the new configuration lacks.
TEST_F(ConfigReadingTest, SectionsTheNextConfigurationLacksDoNotKeepOldValues) {
  // Both groups must be read and set their switches first; otherwise the checks after the second
  // read would hold without anything having been reset.
  writeConfig(
      "[velmar_cat]\r\nCatCom=COM3\r\nCatActive=YES\r\n[velmar_packet]\r\nPacketCom=COM2\r\n"
      "PacketSaveDX=YES\r\n");
  // A reference, not a copy: both reads have to fill the same record, or leftovers of the first
  // could not show.
  VEL_DEFINITIONS& d = definitions();
  GETINIVALUES(d);
  ASSERT_TRUE(d.DEF_COMRIG);
  ASSERT_TRUE(d.DEF_SAVEDX);
  d.DEF_CONVLOC = true;
  writeConfig("");
  GETINIVALUES(d);
  EXPECT_FALSE(d.DEF_COMRIG);
  EXPECT_EQ(d.DEF_COM1, "");
  EXPECT_FALSE(d.DEF_SAVEDX);
  // A skipped packet group returns to its initial port instead of keeping COM2, whereas the CAT
  // port becomes empty.
  EXPECT_EQ(d.DEF_COM, "COM1");
  EXPECT_TRUE(d.DEF_CONVLOC);  // working values are not the configuration's
}

// A limit of 0 empties the terminal's receive pane at every line: only a written 0 may give it.
TEST_F(ConfigReadingTest, PacketLineLimitsMissingFromAReadGroupKeepTheirPresets) {
  struct Case {
    const char* keys;
    int rx, dx;
  };
  // A missing key and a key without a value both give the presets 200 and 50, while a written 0 is
  // taken as 0. Each limit is decided on its own: PacketMaxRX=121 leaves the other at 50.
  for (const Case& c : {Case{"", 200, 50}, Case{"PacketMaxRX=\r\nPacketMaxDX=\r\n", 200, 50},
                        Case{"PacketMaxRX=121\r\n", 121, 50}, Case{"PacketMaxDX=0\r\n", 200, 0}}) {
    VEL_DEFINITIONS d = read(std::string("[velmar_packet]\r\nPacketCom=COM2\r\n") + c.keys);
    EXPECT_EQ(d.DEF_MAXRX, c.rx) << c.keys;
    EXPECT_EQ(d.DEF_MAXDX, c.dx) << c.keys;
    // The 0 also proves that the group was read at all, since a skipped one would leave 19200.
    EXPECT_EQ(d.DEF_BAUD, 0) << "the other keys of the group are read as before";
  }
}

TEST_F(ConfigReadingTest, TheRigDaemonNeedsNoSerialPortAndDefaultsToItsUsualPlace) {
  // There is no CatCom here. The active daemon alone is enough for the group to be read and for
  // CatActive to count.
  VEL_DEFINITIONS d = read(
      "[velmar_cat]\r\nRigctldActive=YES\r\nRigctldPollTime=3\r\nCatActive=YES\r\n"
      "CatXltUSB=usb\r\n");
  EXPECT_TRUE(d.DEF_RIGCTLD);
  EXPECT_TRUE(d.DEF_COMRIG);
  EXPECT_EQ(d.DEF_UUSB, "USB     ");
  // Host and port have no keys in this text, so these are the defaults: the local machine and port
  // 4532.
  EXPECT_EQ(d.DEF_RIGCTLD_HOST, "127.0.0.1");
  EXPECT_EQ(d.DEF_RIGCTLD_PORT, 4532);
  EXPECT_EQ(d.DEF_RIGCTLD_POLL, 3);
  // Host and port are taken even though the daemon is not switched on, so its settings survive
  // being turned off.
  d = read("[velmar_cat]\r\nRigctldHost=shack.local\r\nRigctldPort=4533\r\nCatActive=YES\r\n");
  EXPECT_FALSE(d.DEF_RIGCTLD);
  EXPECT_FALSE(d.DEF_COMRIG);  // neither a port nor the daemon
  EXPECT_EQ(d.DEF_RIGCTLD_HOST, "shack.local");
  EXPECT_EQ(d.DEF_RIGCTLD_PORT, 4533);
}

TEST_F(ConfigReadingTest, HandWrittenKeysFollowTheReadingRules) {
  VEL_DEFINITIONS d = read(
      "[velmar_config_general]\r\nlanguage=german\r\nQSOeingabe=r\r\nDistanceKm=no\r\n"
      "ownDXCC=dl\r\ntimediff=-2\r\nownLongitude=13.4050abc\r\nhomeQthStartDate=2024013\r\n"
      "homeQthEndDate=20240229\r\nownName=J\xfcrgen\r\nErrorTone=yes\r\n"
      "homeQthStartTime=7:30\r\nhomeQthEndTime=2359\r\n"
      "[velmar_config_fields]\r\nfield_callsign=yes\r\n"
      "[velmar_config_search_defaults]\r\nbeep_call=yes\r\nsearch_sound=4294967295\r\n"
      "Prev_qso_dxcc=YES\r\n"
      "[velmar_config_field_defaults]\r\nrrprt_value=5999999999\r\nrig_value=b\r\n"
      "remarks_value=Mixed Case\r\nmode_value=usb\r\nsqsl_default=2\r\nstime_value=0:00\r\n"
      "[velmar_cd_mgr_config]\r\ncallbook_used=NO\r\ncallbook_search_order=301102203\r\n"
      "[velmar_packet]\r\nPacketCom=com2\r\nPacketURL=http://Spots.Example/x\r\n"
      "PacketIniFile=init.txt\r\n"
      "[velmar_cat]\r\nCatCom=COM4\r\nCatRtsFlow=NO\r\nCatXltUSB=usb\r\n"
      "CatXltLSB=LOWERSIDEBAND\r\nIcomCtrlAddr=233\r\n"
      "[velmar_Rotor]\r\nBigBoyDtrFlow=NO\r\nProSisTelDtrFlow=NO\r\nProSisTelRtsFlow=yes\r\n"
      "[velmar_Colors]\r\nLoggingClockFG=255\r\n"
      "[velmar_EuroLoc]\r\nregions=A#1#2#3#4\r\n"
      "[psk_interface]\r\nMixWCopyDate=NO\r\nMixWExe=c:\\mixw\\mixw.exe\r\n"
      "[VelBrowser]\r\nEnterEditMode=2\r\n");
  EXPECT_EQ(d.DEF_LANGUAGE, 1);
  // The letter is accepted in lower case: "r" gives true, and the general writer stores "D" for
  // false.
  EXPECT_TRUE(d.DEF_REAL);
  EXPECT_FALSE(d.DEF_DIST_KM);
  EXPECT_EQ(d.DEF_DXCC, "DL   ");
  EXPECT_EQ(d.DEF_TD, -2);
  // The number ends at the first character that cannot belong to it, so "13.4050abc" gives 13.405.
  EXPECT_DOUBLE_EQ(d.DEF_EIGLG, 13.405);
  // "2024013" has seven digits, one short of a full date, and gives an empty date instead of a
  // guessed one.
  EXPECT_TRUE(d.DEF_HQ_SDATE.empty());
  EXPECT_EQ(d.DEF_HQ_EDATE, xbase::Date::fromYmd(2024, 2, 29));
  // In the form of the QSO times they are compared with, and as the edit's picture shows them.
  EXPECT_EQ(d.DEF_HQ_STIME, "07:30");
  EXPECT_EQ(d.DEF_HQ_ETIME, "23:59");
  // The file holds ü as the single byte 0xFC; the record holds the name as UTF-8.
  EXPECT_EQ(d.DEF_NAM, "Jürgen");
  EXPECT_TRUE(d.DEF_ERRORTON);
  EXPECT_EQ(framework::GETGLOBAL(xbase::Symbol("QSOINCALLFIELD")), Value(false));  // as stored
  // Unlike field_callsign above, this switch accepts "yes" in lower case.
  EXPECT_TRUE(d.DEF_BCALL);
  // The largest 32-bit unsigned value, which a signed 32-bit integer could not hold.
  EXPECT_EQ(d.DEF_SRCHSOUND, 4294967295u);
  EXPECT_TRUE(d.DEF_PREVQSO);
  // Cut as text to seven characters, not converted as a number: "5999999999" becomes "5999999".
  EXPECT_EQ(d.DEF_VERP, "5999999");
  EXPECT_EQ(d.DEF_VRIG, "B   ");
  // Remarks keep their mixed case and are only padded to 50, whereas rig and mode are upper-cased
  // as well as padded.
  EXPECT_EQ(d.DEF_VBEM, xbase::PADR("Mixed Case", 50));
  EXPECT_EQ(d.DEF_VMOD, "USB     ");
  EXPECT_EQ(d.DEF_SGQ, 2);
  EXPECT_EQ(d.DEF_VAZ, "00:00");
  EXPECT_TRUE(d.DEF_CD_NOT_USED);  // nothing installed
  EXPECT_EQ(d.DEF_CD_SORDER, "301102203");
  EXPECT_EQ(d.DEF_COM, "com2");  // a port keeps its spelling: "/dev/ttyUSB0" is no "/DEV/TTYUSB0"
  EXPECT_EQ(d.DEF_BAUD, 0);      // the group was read: no initial value stands
  EXPECT_EQ(d.DEF_DXMSG, "");
  // Being read does not turn everything to 0 or empty: this value and the next have defaults of
  // their own, 1 and 4, where a skipped group gives 0 for both.
  EXPECT_EQ(d.DEF_PRPROG, 1);
  EXPECT_EQ(d.DEF_DXDXCC, 4);
  EXPECT_EQ(d.DEF_PR_URL, "http://Spots.Example/x");
  EXPECT_EQ(d.DEF_INITDX, "init.txt");
  EXPECT_TRUE(d.DEF_CATDTR);  // no CatDtrFlow: both on, whatever CatRtsFlow says
  EXPECT_TRUE(d.DEF_CATRTS);
  EXPECT_EQ(d.DEF_UUSB, "USB     ");
  // Fixed at eight characters: the longer "LOWERSIDEBAND" is cut, just as the shorter "USB" is
  // padded.
  EXPECT_EQ(d.DEF_ULSB, "LOWERSID");
  EXPECT_EQ(d.DEF_ICOM_CTRL_ADDR, 233);
  // A written DTR key ends the default of both switches on: the missing BigBoyRtsFlow now reads as
  // off. ProSisTel shows that a written RTS key then counts on its own.
  EXPECT_FALSE(d.DEF_BIGBOY_DTR);
  EXPECT_FALSE(d.DEF_BIGBOY_RTS);
  EXPECT_FALSE(d.DEF_PROSISTEL_DTR);
  EXPECT_TRUE(d.DEF_PROSISTEL_RTS);
  EXPECT_EQ(d.DEF_IF_CLOCK_FG, 255u);
  EXPECT_EQ(d.DEF_IF_CLOCK_BG, 0u);
  // With the section present, a missing line width is 1 and a missing worked_loc is 0. A skipped
  // section gives 0 and 10 instead.
  EXPECT_EQ(d.DEF_EL_WIDTH, 1);
  EXPECT_EQ(d.DEF_EL_WRKD, 0);
  ASSERT_EQ(d.DEF_EL_REGA.size(), 1u);
  // Without the section both switches are on. Here one is written as NO, and the county switch,
  // which has no key, is off too.
  EXPECT_FALSE(d.DEF_MIXW_DATE);
  EXPECT_FALSE(d.DEF_MIXW_USCOUNTY);
  EXPECT_EQ(d.DEF_MIXW_EXE, "c:\\mixw\\mixw.exe");
  EXPECT_EQ(d.DEF_BRW_EDIT_MODE, "2");
  EXPECT_EQ(d.DEF_BRW_SEL_MODE, "3");
}

TEST_F(ConfigReadingTest, ControllerAddressOutsideItsRangeIs224) {
  // 234 is one above 233, which the test of hand-written keys accepts. Zero and an empty value
  // also end at 224.
  for (const char* value : {"234", "0", "E0", ""}) {
    // The port makes the group be read; a skipped group would leave the address at 0 and not at
    // 224.
    VEL_DEFINITIONS d =
        read(std::string("[velmar_cat]\r\nCatCom=COM1\r\nIcomCtrlAddr=") + value + "\r\n");
    EXPECT_EQ(d.DEF_ICOM_CTRL_ADDR, 224) << value;
  }
}

// The own position as an older version wrote it on a system set for German, with a decimal comma.
TEST_F(ConfigReadingTest, OwnPositionWithADecimalCommaKeepsItsFraction) {
  struct Case {
    const char* stored;
    double degrees;
  };
  // Comma and point both separate the fraction, surrounding blanks are ignored, and text after the
  // number is dropped: "7,5abc" gives 7.5. Text without a number gives 0.
  for (const Case& c : {Case{"13,400000", 13.4}, Case{"-5,25", -5.25}, Case{"13.375000", 13.375},
                        Case{" 9,5 ", 9.5}, Case{"7,5abc", 7.5}, Case{"abc", 0}, Case{"", 0}}) {
    VEL_DEFINITIONS d = read(std::string("[velmar_config_general]\r\nownLongitude=") + c.stored +
                             "\r\nownLatitude=" + c.stored + "\r\n");
    EXPECT_DOUBLE_EQ(d.DEF_EIGLG, c.degrees) << c.stored;
    EXPECT_DOUBLE_EQ(d.DEF_EIGBR, c.degrees) << c.stored;
  }
}

TEST_F(ConfigReadingTest, FontsTakeTheirFallbackBelowSixPoints) {
  read(
      "[velmar_fonts]\r\nFontPacketName=Fixedsys\r\nFontPacketSize=5\r\nFontPacketBold=YES\r\n"
      "FontPrClusterName=Tahoma\r\nFontPrClusterSize=6\r\nFontPrClusterItalic=YES\r\n"
      "FontQsoinCallsignName=Verdana\r\nFontQsoinCallsignSize=14\r\n"
      "FontQsoinCallsignBold=yes\r\nFontBBrowserName=Tahoma\r\nFontBBrowserSize=9\r\n"
      "FontBBrowserBold=yes\r\n");
  // A size of 5 discards the whole stored font, not just its size: neither the name Fixedsys nor
  // the bold switch survives. Size 6, in the next check, is the smallest that is kept.
  EXPECT_EQ(storedFont("FONTPACKET"), (FontSpec{"Courier New", 10, false, false}));
  EXPECT_EQ(storedFont("FONTPRCLUSTER"), (FontSpec{"Tahoma", 6, false, true}));
  EXPECT_EQ(storedFont("FONTQSOINCALL"), (FontSpec{"Verdana", 14, true, false}));
  // The lower-case "yes" does not make this font bold, although its name and size are taken.
  EXPECT_EQ(storedFont("FONTBBROWSER"), (FontSpec{"Tahoma", 9, false, false}));
}

TEST_F(ConfigReadingTest, WindowPositionsGoWhenTheScreenSizeChanged) {
  const std::string positions =
      "[WindowPos]\r\nScreenXpixel=1024\r\nScreenYpixel=768\r\n"
      "WinShell=1,2,3,4,0\r\n";
  struct Case {
    std::optional<ScreenSize> screen;
    std::string config;
    bool kept;
  };
  // The positions go only in the first case, where both sizes are known and differ. An unknown
  // current screen, or a stored width of 0, gives nothing to compare with, so they stay.
  for (const Case& c :
       {Case{ScreenSize{1280, 1024}, positions, false},
        Case{ScreenSize{1024, 768}, positions, true}, Case{std::nullopt, positions, true},
        Case{ScreenSize{1280, 1024},
             "[WindowPos]\r\nScreenXpixel=0\r\n"
             "ScreenYpixel=768\r\nWinShell=1\r\n",
             true}}) {
    setCurrentScreenSize(c.screen);
    read(c.config);
    // The read itself removes the positions from the file, so the file's text is checked and not
    // the record.
    EXPECT_EQ(configText().find("WinShell") != std::string::npos, c.kept) << c.config;
  }
  // The screen size is set outside the fixture and would otherwise reach later tests in the same
  // process.
  setCurrentScreenSize(std::nullopt);
}

TEST_F(ConfigReadingTest, FieldLayoutIsReadFromItsText) {
  std::string layout;
  // Builds 26 groups of four numbers: n, 27 - n, a switch and 1. Group 3 becomes "3,24,0,1", and
  // group 5 becomes "0,22,1,1", which has no valid field number.
  for (int n = 1; n <= 26; ++n)
    layout += (n == 5 ? "0" : std::to_string(n)) + "," + std::to_string(27 - n) + "," +
              (n == 3 ? "0" : "1") + ",1" + (n < 26 ? "," : "");
  read("[Velmar_Config_Fields]\r\nQsoin_Fields=" + layout + "\r\nfield_callsign=YES\r\n");
  xbase::Array entries = framework::GETGLOBAL(xbase::Symbol("AQSOINFIELDS")).asArray();
  EXPECT_EQ(::testing::PrintToString(Value(entries.at(3))),
            ::testing::PrintToString(Value(xbase::Array{3, 24, 0, 1})));
  // A group without a field number is that field's standard group.
  EXPECT_EQ(::testing::PrintToString(Value(entries.at(5))),
            ::testing::PrintToString(Value(xbase::Array{5, 5, 1, 0})));
  EXPECT_EQ(framework::GETGLOBAL(xbase::Symbol("QSOINCALLFIELD")), Value(true));
  // The full text has 241 characters. Cut to 221 it loses its last groups, and the whole text is
  // then dropped for the standard layout: the third entry, itself undamaged, gives 3 and not 24.
  // The result is indexed from 0 here.
  EXPECT_EQ(CONVQSOIN2ARR(layout.substr(0, 221))[2][1], 3);
}

TEST_F(ConfigReadingTest, WithoutTheConfigurationObjectTheReadStopsWithATypeError) {
  // The read takes the INIFILE object from this global, so a string in its place must raise a type
  // error rather than pass for an empty configuration.
  framework::SETGLOBAL(xbase::Symbol("VELMARINIFILE"), Value("not a file"));
  auto error = xbase::trapError([] { GETINIVALUES(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, xbase::ErrorKind::kTypeError);
}

}  // namespace
}  // namespace settings
