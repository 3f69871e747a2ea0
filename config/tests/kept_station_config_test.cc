// The station link settings (CAT, rotor, MixW, packet radio with its spot page and DXCC filter,
// callbooks, QSL-manager lists) as a hand edit or an older version left them: every dialog saved
// without a change keeps every setting, in the settings and at the next reading. Headless.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "config/dialog_values.h"
#include "config/serial_choices.h"
#include "config/tests/packet_fixture.h"
#include "framework/global_store.h"
#include "platform/gui/data_dialog.h"
#include "settings/settings.h"

namespace config {
namespace {

using xbase::Symbol;

// Every keyed setting, one "name=value" a line.
std::string stationFields(const settings::VEL_DEFINITIONS& d) {
  // Three paths are read from the global store and added behind the fields, so that a callbook or
  // QSL-manager path changed by a dialog shows up in the same comparison.
  std::string all;
  for (const settings::FieldInfo& f : settings::keyedSettingsFields())
    all += std::string(f.name) + "=" + ::testing::PrintToString(settings::getField(d, f)) + "\n";
  for (const char* global : {"GCCD_PATH", "GCCD1_PATH", "GCQSLMGR_PATH"})
    all += std::string(global) + "=" +
           ::testing::PrintToString(framework::GETGLOBAL(Symbol(global)).asString()) + "\n";
  return all;
}

// The settings whose values differ, "name: before -> after", one a line; empty when none.
std::string changedStationFields(const std::string& before, const std::string& after) {
  // Works line by line, so both texts must list the same settings in the same order, as two
  // results of stationFields() do. A changed path gives the old line, an arrow and the new value;
  // the cut is at the first "=", so a later one stays in the value.
  std::istringstream a(before), b(after);
  std::string was, now, out;
  while (std::getline(a, was) && std::getline(b, now))
    if (was != now) out += was + " -> " + now.substr(now.find('=') + 1) + "\n";
  return out;
}

// Windows line ends, blanks around "=", small letters, paths with blanks, Linux device paths
// that are not present.
const std::string kStationSections =
    "[velmar_cat]\r\nCatCom = /dev/ttyUSB7\r\nCatBaud=4800\r\nCatParity=2\r\nCatDbit= 8\r\n"
    "CatSbit=2\r\nCatTransceiver=28\r\nCatIcomAddr=148\r\nCatSmeter=yes\r\nCatSM9=120\r\n"
    "CatSM60=241\r\nCatActive=NO\r\nCatReadAuto=yes\r\nCatSendAuto=No\r\nCatSetMode=YES\r\n"
    "CatNoModeXfer=no\r\nCatRigCompany=icom\r\nYaesuPollTime=5\r\nTrxManActive=NO\r\n"
    "TrxManPollTime=3\r\nHamRadioDeluxeActive=NO\r\n"
    "HamRadioDeluxeExe=C:\\Program Files (x86)\\HRD\\HamRadioDeluxe.exe\r\nCatDtrFlow=NO\r\n"
    "CatRtsFlow=YES\r\nCatXltLSB=lsb\r\nCatXltUSB=usb\r\nCatXltCWW=cw\r\nCatXltFSK=rtty\r\n"
    "CatXltAM=\r\nCatXltFM=fm\r\nCatXltRTTY=rtty\r\nCatXltPKT=psk31\r\nCatXltUqrg=2\r\n"
    "CatOffset=116000\r\nRigctldActive=NO\r\nRigctldHost=shack-pi\r\nRigctldPort=4533\r\n"
    "RigctldPollTime=4\r\n"
    "[velmar_Rotor]\r\nRotorInterface=5\r\nRotorExe=C:\\Rotor Control\\arswin.exe\r\n"
    "BigBoyCom=COM2\r\nBigBoyBaud=9600\r\nBigBoyParity=1\r\nBigBoyDatabit=7\r\n"
    "BigBoyStopbit=2\r\nBigBoyDtrFlow=YES\r\nBigBoyRtsFlow=no\r\n"
    "ProSisTelCom=/dev/serial/by-id/usb-Prolific_PL2303-if00-port0\r\nProSisTelBaud=1200\r\n"
    "ProSisTelParity=0\r\nProSisTelDatabit=8\r\nProSisTelStopbit=0\r\nProSisTelDtrFlow=NO\r\n"
    "ProSisTelRtsFlow=yes\r\n"
    "[psk_interface]\r\nMixWinterfaceOn=yes\r\nMixWExe=C:\\Program Files\\MixW\\mixw2.exe\r\n"
    "MixWSaveButton=YES\r\nMixWCopyDate=yes\r\nMixWCopyTime=YES\r\nMixWCopyQRG=NO\r\n"
    "MixWCopyMode=YES\r\nMixWCopyQTH=no\r\nMixWCopyOPName=YES\r\nMixWCopyLocator=YES\r\n"
    "MixWCopyRRst=YES\r\nMixWCopySRst=YES\r\nMixWCopyRemarks=NO\r\nMixWCopyQslMgr=YES\r\n"
    "MixWCopyIota=YES\r\nMixWCopyUSState=NO\r\nMixWCopyUSCounty=NO\r\nMixWExeAddPath=1\r\n"
    "MixWExe1=C:\\MixW3\\mixw3.exe\r\n"
    "[velmar_packet]\r\nPacketCom=/dev/ttyACM3\r\nPacketBaud=9600\r\nPacketParity=0\r\n"
    "PacketDbit=8\r\nPacketSbit=2\r\nPacketMaxRX=101\r\nPacketMaxDX=31\r\n"
    "PacketSearchMsg=XX_X\r\nPacketPutDXCC=6\r\nPacketCommand=3\r\nPacketCheckMode=YES\r\n"
    "PacketTX_QRG=no\r\nPacketSaveDX=YES\r\nPacketAddDxSpotRem=YES\r\n"
    "PacketIniFile=tnc2.ini\r\nPacketTraceFile=cluster-trace.txt\r\nPacketWriteTrace=YES\r\n"
    "PacketDispReceive=YES\r\nPacketNewDxccSound=48\r\nPacketNoEnterKey=NO\r\n"
    "PacketRttySpace=YES\r\nPacketPWCband=YES\r\nPacketProgram=4\r\n"
    "PacketEPserver=EASYPACKET\r\nPacketEPtopic=DX\r\nPacketEPitem=DX\r\n"
    "PacketTelnetPort=23\r\nPacketURL=www.example.net/dxs/hffonedx50.html\r\n"
    "PacketProxyPort=80\r\n"
    "PacketEPprog=C:\\EasyPacket\\EP.exe\r\nPacketOTserver=WINPACK\r\nPacketOTtopic=SPOTS\r\n"
    "PacketOTitem=LINE\r\nPacketOTprog=C:\\Win Pack\\winpack.exe\r\n"
    "PacketDxSpotNewFG=255\r\nPacketDxSpotNewBG=16777215\r\nPacketDxSpotWkdFG=32768\r\n"
    "PacketDxSpotWkdBG=16777215\r\nPacketDxSpotCfmdFG=0\r\nPacketDxSpotCfmdBG=12632256\r\n"
    "PacketTelnetHost=dxc.example.org\r\nPacketTelnetPort=7300\r\nPacketTelnetLogin=DL1ABC-2\r\n"
    "PacketURL=http://spots.example.org/dxs/hffonedx50.html\r\n"
    "PacketProxy=proxy.example.org:3128\r\nPacketProxyPort=3128\r\nPacketURLpoll=5\r\n"
    "[packet_search_bands]\r\nAllBands=0\r\nBand40M=40\r\nBand20M=20\r\n"
    "[PacketSpotDxcc]\r\nPacketSpotBand160=CONT_EU,CONT_NA\r\n"
    "PacketSpotBand20=EU_DL___,AS_JA___\r\nPacketSpotBand40=CONT_ALL\r\n"
    "[velmar_cd_mgr_config]\r\ncallbook_used=NO\r\ncallbook_racb_installed=no\r\n"
    "callbook_hamcall_installed=NO\r\ncallbook_qrz_installed=YES\r\n"
    "callbook_qrz_xml_used=yes\r\ncallbook_qrz_userid=dl1abc\r\n"
    "callbook_search_order=103201312\r\ncallbook_fields_auto=YES\r\ncallbook_fields_sel=no\r\n"
    "callbook_field_qth=YES\r\ncallbook_field_name=YES\r\ncallbook_field_loc=NO\r\n"
    "callbook_field_was=YES\r\nCallbookURL=xmldata.example.com\r\n"
    "CallbookProxy=proxy.example.org:3128\r\nCallbookProxyPort=3128\r\n"
    "qslmgr_from_callbook=NO\r\nqslmgr_tessel_inst=YES\r\nqslmgr_korrin_inst=NO\r\n"
    "qslmgr_call_auto=yes\r\n"
    "[Velmar_Paths]\r\ncallbook_path=/media/cdrom/\r\nhamcall_path=D:\\HAMCALL\\\r\n"
    "qslmgr_path=/home/ham/Tessel List/\r\n";

// The other choices: a polled Yaesu set through TRX-Manager, the BigBoy controller on a USB
// adapter, the other DDE packet program, no callbook, the second QSL-manager list.
const std::string kOtherStationSections =
    "[Velmar_Cat]\r\ncatcom=COM4\r\nCatBaud=38400\r\nCatParity=0\r\nCatDbit=8\r\n"
    "CatSbit=0\r\nCatTransceiver=301\r\nCatIcomAddr=757\r\nCatSM9=0\r\nCatSM60=0\r\n"
    "CatActive=no\r\nCatRigCompany=YAESU\r\nYaesuPollTime=2\r\nTrxManActive=yes\r\n"
    "TrxManPollTime=9\r\nHamRadioDeluxeActive=NO\r\nCatDtrFlow=YES\r\nCatRtsFlow=NO\r\n"
    "CatXltPKT=DATA-U\r\nCatXltUqrg=3\r\nCatOffset=0\r\n"
    "[velmar_rotor]\r\nRotorInterface = 4\r\nRotorExe=\r\nBigBoyCom=/dev/ttyUSB3\r\n"
    "BigBoyBaud=115200\r\nBigBoyParity=4\r\nBigBoyDatabit=8\r\nBigBoyStopbit=0\r\n"
    "BigBoyDtrFlow=NO\r\nBigBoyRtsFlow=NO\r\n"
    "[PSK_INTERFACE]\r\nMixWinterfaceOn=NO\r\nMixWExe=/opt/mixw/mixw.sh\r\n"
    "MixWSaveButton=yes\r\nMixWCopyDate=NO\r\nMixWCopyTime=NO\r\n"
    "[velmar_packet]\r\nPacketCom=COM2\r\nPacketBaud=1200\r\nPacketParity=1\r\n"
    "PacketDbit=7\r\nPacketSbit=0\r\nPacketMaxRX=251\r\nPacketMaxDX=1\r\n"
    "PacketSearchMsg=____\r\nPacketPutDXCC=1\r\nPacketCommand=0\r\nPacketProgram=3\r\n"
    "PacketNewDxccSound=65535\r\nPacketOTserver=WINPACK\r\nPacketOTtopic=Spots\r\n"
    "PacketOTitem=Line\r\nPacketOTprog=/usr/local/bin/winpack\r\n"
    "PacketEPserver=EASYPACKET\r\nPacketEPtopic=DX\r\nPacketEPitem=DX\r\n"
    "PacketTelnetPort=23\r\nPacketURL=www.example.net/dxs/hffonedx50.html\r\n"
    "PacketProxyPort=80\r\n"
    "[packet_search_bands]\r\nAllBands=1\r\n"
    "[velmar_cd_mgr_config]\r\ncallbook_used=YES\r\ncallbook_search_order=101202303\r\n"
    "callbook_fields_auto=no\r\ncallbook_fields_sel=YES\r\nCallbookURL=xmldata.example.com\r\n"
    "CallbookProxyPort=80\r\nqslmgr_from_callbook=YES\r\nqslmgr_tessel_inst=NO\r\n"
    "qslmgr_korrin_inst=YES\r\nqslmgr_call_auto=NO\r\n"
    "[Velmar_Paths]\r\nqslmgr_path=/home/ham/Tessel List/\r\n";

// Runs the station dialogs on hand-written sections, through the menu as a user would.
// saveUnchanged() opens a dialog, and where given a second one from a button in it, and saves;
// closeChanged() alters the same kind of dialogs and closes them without saving. The tests take
// the settings and the file beforehand and compare afterwards. The list of serial device folders
// is shared beyond one test, so SetUp() points it into the test folder and TearDown() puts it
// back.
class KeptStationConfigTest : public testing::PacketSettingsTest {
 protected:
  void SetUp() override {
    PacketSettingsTest::SetUp();
    // Must come before the assignment below, which overwrites the shared list.
    previousDevices_ = serialDeviceFolders();
    // The dialogs are to look for devices under the test folder, so that the ports of the machine
    // running the test do not enter their choices. The configured devices, such as /dev/ttyUSB7,
    // then have to be kept although they are not found.
    serialDeviceFolders() = {folder / "dev/serial/by-id", folder / "dev"};
  }
  void TearDown() override {
    // Left as it is, the list would still point into this test's folder when other tests run in
    // the same process.
    serialDeviceFolders() = previousDevices_;
    PacketSettingsTest::TearDown();
  }

  // Opens the dialog of `event`, and `inner` from its button `opener` when given, changes the
  // choices `change` names and closes them all with the close box.
  void closeChanged(const char* event, const char* dialog, const char* opener, const char* inner,
                    const std::function<void(gui::DataDialog&)>& change) {
    // Handlers are registered from the outside in: this one before the menu item is chosen, the
    // one for the inner dialog before its button is clicked. The lambdas capture by reference,
    // which holds because they run before this method returns.
    driver.expectDialog(Symbol(dialog), [&](gui::DialogWindow& w) {
      auto& d = static_cast<gui::DataDialog&>(w);
      if (opener) {
        driver.expectDialog(Symbol(inner), [&](gui::DialogWindow& i) {
          // With an opener the change is made in the inner dialog and the outer one stays
          // untouched, so what a case checks is whether a discarded inner change reaches the outer
          // dialog or the file.
          change(static_cast<gui::DataDialog&>(i));
          i.close();
        });
        d.buttonClick(*d.layout().control(Symbol(opener)));
      } else {
        change(d);
      }
      // The outer dialog is closed after the inner one has gone, again without a save.
      d.close();
    });
    // Stops here when the menu item is not found, since nothing below would have been tested.
    ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol(event)));
    EXPECT_TRUE(driver.expectationsMet());
  }

  // Opens the dialog of `event` and clicks `save` in it; `inner`, when given, is a dialog the
  // button `opener` opens first and whose button `innerSave` is clicked.
  void saveUnchanged(const char* event, const char* dialog, const char* save,
                     const char* opener = nullptr, const char* inner = nullptr,
                     const char* innerSave = nullptr) {
    driver.expectDialog(Symbol(dialog), [&](gui::DialogWindow& w) {
      auto& d = static_cast<gui::DataDialog&>(w);
      // The opener, the inner dialog and its save button belong together: a case gives all three
      // or none, as the two others are used without a check of their own.
      if (opener) {
        driver.expectDialog(Symbol(inner), [&](gui::DialogWindow& i) {
          auto& innerDialog = static_cast<gui::DataDialog&>(i);
          innerDialog.buttonClick(*innerDialog.layout().control(Symbol(innerSave)));
          // The inner name is added to the message because the outer dialog's own check below
          // would otherwise read the same.
          EXPECT_TRUE(innerDialog.ended()) << inner;
          // A save that was refused leaves the inner dialog open; closing it lets the run go on
          // with the outer one.
          if (!innerDialog.ended()) innerDialog.close();
        });
        d.buttonClick(*d.layout().control(Symbol(opener)));
      }
      // Saved after the inner dialog, so an outer save that wrote back older values over those of
      // the inner one would be noticed.
      d.buttonClick(*d.layout().control(Symbol(save)));
      // Without this check a refused save would pass for a save that changed nothing.
      EXPECT_TRUE(d.ended());
      if (!d.ended()) d.close();
    });
    ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol(event)));
    EXPECT_TRUE(driver.expectationsMet());
  }

 private:
  // Holds the device folders from SetUp() to TearDown(), so they can be put back.
  SerialDeviceFolders previousDevices_;
};

// Nine ways through the dialogs for two sets of sections make eighteen runs, each compared in
// memory, after a new reading, and for some sections directly in the file.
TEST_F(KeptStationConfigTest, EachStationDialogSavedUnchangedKeepsEverySetting) {
  struct Case {
    const char* event;
    const char* dialog;
    const char* save;
    // The null defaults let a case without an inner dialog list just its first three names.
    const char* opener = nullptr;
    const char* inner = nullptr;
    const char* innerSave = nullptr;
  };
  // K_CAT and K_PACKET come up more than once: saved alone, and saved after an inner dialog was
  // saved. The two can fail separately, because the inner dialogs handle settings of their own.
  const Case cases[] = {
      {"_K_CAT", "K_CAT", "K_CAT_SAVE_PB"},
      {"_K_CAT", "K_CAT", "K_CAT_SAVE_PB", "K_CAT_XLT_PB", "K_CAT_XLT", "K_CAT_XLT_PBOK"},
      {"_K_ROTOR", "K_ROTOR", "K_ROTOR_OKPB"},
      {"_K_MIXW", "K_MIXW", "K_MIXW_OKPB"},
      {"_K_PACKET", "K_PACKET", "K_PACKET_SAVE_PB"},
      {"_K_PACKET", "K_PACKET", "K_PACKET_SAVE_PB", "K_PACKET_TCPIP_PB", "K_PACKETTCPIP", "OKPB"},
      {"_K_PACKET", "K_PACKET", "K_PACKET_SAVE_PB", "K_PACKET_DXSPOT_PB", "K_PACKET_DXSPOT",
       "SAVEPB"},
      {"_K_CALLBOOK", "K_CALLBOOK", "K_CD_QSL_SAVE"},
      {"_K_QSLMGR", "K_QSLMGR", "K_QSLMGR_SAVE"},
  };
  // The first set also repeats keys, such as PacketTelnetPort with 23 and later 7300, while the
  // second makes other choices and leaves many keys out. The pointers spare a copy and let the
  // trace tell which set is in use.
  for (const std::string* sections : {&kStationSections, &kOtherStationSections})
    for (const Case& c : cases) {
      // Names the inner dialog where there is one; otherwise the three packet runs would look
      // alike in a failure.
      SCOPED_TRACE(c.inner ? c.inner : c.dialog);
      SCOPED_TRACE(sections == &kStationSections ? "first sections" : "other sections");
      // Starts from the hand-written sections again, so a dialog is not tested on a file that an
      // earlier one has already tidied up.
      useSection(*sections);
      const std::string kept = stationFields(settings::definitions());
      // The band list, the DXCC filter and MixWExe1 are read directly from the file, to cover what
      // the comparison of the settings might not show.
      const std::string bands = readBack("packet_search_bands");
      // Compared below as a beginning, not as a whole: the stored keys must stay in front, in
      // their order and with their values, and new band keys may follow them.
      const std::string spots = readBack("PacketSpotDxcc");
      const std::string mixw = readBackKey("psk_interface", "MixWExe1");
      saveUnchanged(c.event, c.dialog, c.save, c.opener, c.inner, c.innerSave);
      EXPECT_EQ(changedStationFields(kept, stationFields(settings::definitions())), "");
      // Replaces the settings by what the save wrote, so that the second comparison tests the file
      // and not the memory.
      activate("Standard");
      EXPECT_EQ(changedStationFields(kept, stationFields(settings::definitions())), "");
      EXPECT_EQ(readBack("packet_search_bands"), bands);
      // Every band of the band table gets its key; those stored keep their values.
      EXPECT_EQ(readBack("PacketSpotDxcc").substr(0, spots.size()), spots);
      // The second set of sections has no MixWExe1; there the check is that reading the absent key
      // gives the same result before and after the save.
      EXPECT_EQ(readBackKey("psk_interface", "MixWExe1"), mixw);
    }
}

// Closed with the close box after a change, every dialog leaves the file and the settings as
// they were.
TEST_F(KeptStationConfigTest, EachStationDialogClosedAfterAChangeKeepsEverything) {
  struct Case {
    const char* event;
    const char* dialog;
    const char* opener;
    const char* inner;
    const char* edit;  // typed into
    const char* box;   // ticked or cleared
  };
  // Each case alters an edit, a box or both; null stands for the one it leaves alone. Where an
  // inner dialog is given, the names belong to its controls and not to those of the outer dialog.
  const Case cases[] = {
      {"_K_CAT", "K_CAT", nullptr, nullptr, "OFFSETSLE", "CATREADCB"},
      {"_K_CAT", "K_CAT", "K_CAT_XLT_PB", "K_CAT_XLT", "K_CAT_XLT_LSB_SLE", nullptr},
      {"_K_ROTOR", "K_ROTOR", nullptr, nullptr, "K_ROTOR_PATH_SLE", "RTSCTSCB"},
      {"_K_MIXW", "K_MIXW", nullptr, nullptr, "K_MIXW_PATH_SLE", "DATECB"},
      {"_K_PACKET", "K_PACKET", nullptr, nullptr, "PRMAXDX_VAR", "SAVEDXCHECKBOX"},
      {"_K_PACKET", "K_PACKET", "K_PACKET_TCPIP_PB", "K_PACKETTCPIP", "HTTPSLE", nullptr},
      {"_K_PACKET", "K_PACKET", "K_PACKET_DXSPOT_PB", "K_PACKET_DXSPOT", nullptr, "SELDXCCCB"},
      {"_K_CALLBOOK", "K_CALLBOOK", nullptr, nullptr, "K_CD_QRZPW_VAR", "K_CD_NAME"},
      {"_K_QSLMGR", "K_QSLMGR", nullptr, nullptr, "K_MGR_PATH_VAR", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inner ? c.inner : c.dialog);
    useSection(kStationSections);
    // The whole text is kept, which is stricter than comparing keys: a close that rewrote the file
    // with the same values but other blanks or line ends would fail too.
    const std::string file = folder.read("VelCfg/Standard.cfg");
    const std::string kept = stationFields(settings::definitions());
    closeChanged(c.event, c.dialog, c.opener, c.inner, [&](gui::DataDialog& d) {
      // "77" can stand in a number field as well as in a text field, and no key of these sections
      // has it as its value, so it is a real change wherever it is typed.
      if (c.edit) setEditText(d.layout().control(Symbol(c.edit)), "77");
      if (gui::Window* box = c.box ? d.layout().control(Symbol(c.box)) : nullptr) {
        // Turned round and not set to a fixed state, so that the box changes whatever the
        // configuration had stored for it.
        setChecked(box, !isChecked(box));
        // Passes the box to the dialog's click handling, so that whatever the dialog does in
        // answer to a click is also undone or left unsaved by the close.
        d.buttonClick(*box);
      }
    });
    // With the file unchanged to the last character a new reading could bring nothing new, so the
    // settings are compared below without activating the file again.
    EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), file);
    EXPECT_EQ(changedStationFields(kept, stationFields(settings::definitions())), "");
  }
}

}  // namespace
}  // namespace config
