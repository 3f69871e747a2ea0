// The rotor and MixW settings from the shell's menu: what they open with, how their controls
// follow the choices, and what OK writes and asks of the shell. Headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/dialog_values.h"
#include "config/k_mixw.h"
#include "config/k_rotor.h"
#include "config/tests/config_fixture.h"
#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/xbase/class_registry.h"

namespace config {
namespace {

// The log is a function-local static, so the factory and method lambdas registered in SetUp and
// the test bodies all append to and read the same vector. It outlives each fixture object, which
// is why SetUp empties it.
std::vector<std::string>& serverLog() {
  static std::vector<std::string> log;
  return log;
}

// Stands in for the bearing server the shell makes for WinRotor.
class FakeRotorServer : public xbase::Object {
 public:
  xbase::Symbol className() const override { return xbase::Symbol("VELROTORSERVER"); }
};

class StationDialogTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    serverLog().clear();
    // The factory ignores the window and logs the service name it is given, so one creation
    // followed by its topic setup reads "new VELMAR32", "topics". Tests compare these strings
    // exactly.
    xbase::defineClass<FakeRotorServer>("VELROTORSERVER")
        .factory([](gui::Window*, std::string service) {
          serverLog().push_back("new " + service);
          return std::make_shared<FakeRotorServer>();
        })
        .method("INITTOPICS", [](FakeRotorServer&) { serverLog().push_back("topics"); })
        .method("DESTROY", [](FakeRotorServer&) { serverLog().push_back("destroy"); });
    standard_ = folder.read("VelCfg/Standard.cfg");
  }
  void TearDown() override {
    // Defines the name again with neither the factory nor the logging methods, before the base
    // fixture is torn down.
    xbase::defineClass<FakeRotorServer>("VELROTORSERVER");
    ConfigTest::TearDown();
  }
  // Builds the file from the saved starting text and not from the current file, so a second call
  // replaces the earlier section instead of adding to it. The file has to be written before
  // activate, which makes it the configuration in use.
  void useSection(const std::string& text) {
    folder.write("VelCfg/Standard.cfg", standard_ + text);
    activate("Standard");
  }
  template <typename D>
  static bool enabled(D& d, const char* name) {
    return d.control(name)->isEnabled();
  }
  template <typename D>
  static bool on(D& d, const char* name) {
    return static_cast<gui::Button*>(d.control(name))->checked();
  }
  // Changes the control's own state first and calls buttonClick second, so the dialog's handler
  // sees the new choice. A control that is neither a radio button nor a check box gets the
  // buttonClick alone.
  template <typename D>
  static void click(D& d, const char* name) {
    if (auto* radio = dynamic_cast<gui::RadioButton*>(d.control(name))) radio->press();
    // Inverts the present state, so whether a click ticks or unticks depends on what the dialog
    // opened with.
    if (auto* box = dynamic_cast<gui::CheckBox*>(d.control(name)))
      box->setValue(xbase::Value(!box->checked()));
    d.buttonClick(*d.control(name));
  }
  // The cast is unchecked, so the name must be that of a combo box.
  static gui::ComboBox& box(K_ROTOR& d, const char* name) {
    return *static_cast<gui::ComboBox*>(d.control(name));
  }

  std::string standard_;
};

// Interface 4 goes with the BigBoy keys and 5 with the ProSisTel keys. The two sets differ in
// every field, so values shown from the wrong controller are noticed. Parity 2 shows as "Even" and
// stop-bit code 0 presses STOP1BITRB.
const std::string kBothControllers =
    "[velmar_Rotor]\nRotorInterface=4\nRotorExe=C:\\Rotor\\arswin.exe\nBigBoyCom=COM3\n"
    "BigBoyBaud=4800\nBigBoyParity=2\nBigBoyDatabit=8\nBigBoyStopbit=0\nBigBoyDtrFlow=YES\n"
    "BigBoyRtsFlow=NO\nProSisTelCom=/dev/ttyUSB1\nProSisTelBaud=1234\nProSisTelParity=0\n"
    "ProSisTelDatabit=0\nProSisTelStopbit=1\nProSisTelDtrFlow=NO\nProSisTelRtsFlow=YES\n";

// No section: no rotor, everything grey and empty. A controller shows its own stored settings;
// edits are lost on switching; bits 0 and a stop-bit code 1 press no button.
TEST_F(StationDialogTest, RotorOpensAndSwitchesControllers) {
  ConfigTest::withDialog<K_ROTOR>("_K_ROTOR", "K_ROTOR", [&](K_ROTOR& d) {
    EXPECT_TRUE(on(d, "ROTOR0RB"));
    EXPECT_FALSE(enabled(d, "K_ROTOR_PATH_SLE"));
    EXPECT_FALSE(enabled(d, "K_ROTOR_PATH_PB"));
    for (const char* name : {"PORTNAMEBOX", "BAUDRATEBOX", "STOP1BITRB", "DTRDSRCB"})
      EXPECT_FALSE(enabled(d, name)) << name;
    EXPECT_EQ(box(d, "PORTNAMEBOX").selectedIndex(), -1);
    EXPECT_EQ(box(d, "BAUDRATEBOX").selectedIndex(), -1);
    EXPECT_FALSE(on(d, "SEVENBITSRB") || on(d, "EIGHTBITSRB"));
  });
  useSection(kBothControllers);
  ConfigTest::withDialog<K_ROTOR>("_K_ROTOR", "K_ROTOR", [&](K_ROTOR& d) {
    EXPECT_TRUE(on(d, "ROTOR4RB"));
    EXPECT_TRUE(enabled(d, "K_ROTOR_PATH_SLE"));
    EXPECT_TRUE(enabled(d, "PORTNAMEBOX"));
    EXPECT_EQ(box(d, "PORTNAMEBOX").text(), "COM3");
    EXPECT_EQ(box(d, "BAUDRATEBOX").text(), "4800");
    EXPECT_EQ(box(d, "PARITYBOX").text(), "Even");
    EXPECT_TRUE(on(d, "EIGHTBITSRB"));
    EXPECT_TRUE(on(d, "STOP1BITRB"));
    EXPECT_TRUE(on(d, "DTRDSRCB"));
    EXPECT_FALSE(on(d, "RTSCTSCB"));
    // COM7 is in neither stored set, so finding COM3 after going to ROTOR5RB and back shows that
    // the box is filled again from the stored settings.
    box(d, "PORTNAMEBOX").selectText("COM7");
    click(d, "ROTOR5RB");
    EXPECT_FALSE(enabled(d, "K_ROTOR_PATH_SLE"));
    EXPECT_EQ(box(d, "PORTNAMEBOX").text(), "/dev/ttyUSB1");
    // The stored rate of 1234 matches no row, so nothing is selected.
    EXPECT_EQ(box(d, "BAUDRATEBOX").selectedIndex(), -1);
    EXPECT_FALSE(on(d, "SEVENBITSRB") || on(d, "EIGHTBITSRB"));
    EXPECT_FALSE(on(d, "STOP1BITRB") || on(d, "STOP2BITRB"));
    EXPECT_TRUE(on(d, "RTSCTSCB"));
    click(d, "ROTOR4RB");
    EXPECT_EQ(box(d, "PORTNAMEBOX").text(), "COM3");
    // The path and the port settings are enabled independently: choice 4 enables both, 5 the port
    // settings alone, 2 the path alone and 0 neither.
    click(d, "ROTOR2RB");
    EXPECT_TRUE(enabled(d, "K_ROTOR_PATH_PB"));
    EXPECT_FALSE(enabled(d, "PORTNAMEBOX"));
  });
}

// OK writes the sixteen keys (the path in its case), the unchosen controller's unchanged;
// WinRotor makes one bearing server however often, another choice ends it.
TEST_F(StationDialogTest, RotorOkWritesBothControllersAndKeepsOneServer) {
  useSection(kBothControllers);
  ConfigTest::withDialog<K_ROTOR>("_K_ROTOR", "K_ROTOR", [&](K_ROTOR& d) {
    click(d, "ROTOR5RB");
    box(d, "PARITYBOX").selectText("Odd");
    // The path edit is grey under ROTOR5RB, but its text is still saved, as the RotorExe value
    // below shows.
    setEditText(d.control("K_ROTOR_PATH_SLE"), "c:\\rotor\\wr.exe");
    d.K_ROTOR_OKPB();
    EXPECT_TRUE(d.ended());
  });
  // "Odd" is stored as 1. The ProSisTel rate 1234 and data bits 0, which the dialog cannot show as
  // a selection, come back unchanged instead of being blanked.
  EXPECT_EQ(readBack("velmar_Rotor"),
            "RotorInterface=5,RotorExe=c:\\rotor\\wr.exe,BigBoyCom=COM3,BigBoyBaud=4800,"
            "BigBoyParity=2,BigBoyDatabit=8,BigBoyStopbit=0,BigBoyDtrFlow=YES,"
            "BigBoyRtsFlow=NO,ProSisTelCom=/dev/ttyUSB1,ProSisTelBaud=1234,ProSisTelParity=1,"
            "ProSisTelDatabit=0,ProSisTelStopbit=1,ProSisTelDtrFlow=NO,ProSisTelRtsFlow=YES");
  EXPECT_TRUE(serverLog().empty());
  // The second round saves the same choice while the server already exists. Comparing the whole
  // log catches a second creation as well as a destroy between the rounds.
  for (int n = 0; n < 2; ++n) {
    ConfigTest::withDialog<K_ROTOR>("_K_ROTOR", "K_ROTOR", [&](K_ROTOR& d) {
      click(d, "ROTOR3RB");
      d.K_ROTOR_OKPB();
    });
  }
  EXPECT_EQ(serverLog(), (std::vector<std::string>{"new VELMAR32", "topics"}));
  ConfigTest::withDialog<K_ROTOR>("_K_ROTOR", "K_ROTOR", [&](K_ROTOR& d) {
    click(d, "ROTOR1RB");
    d.K_ROTOR_OKPB();
  });
  EXPECT_EQ(serverLog().back(), "destroy");
  EXPECT_EQ(settings::definitions().DEF_ROTOR_IF, 1);
}

// No section: the fourteen fields ticked, the link off with path, browse and save button grey
// until it is switched on. OK trims the path; the file keeps its case, as a path on this
// system needs.
TEST_F(StationDialogTest, MixwFollowsItsSwitchAndWritesTheSection) {
  ConfigTest::withDialog<K_MIXW>("_K_MIXW", "K_MIXW", [&](K_MIXW& d) {
    EXPECT_FALSE(on(d, "K_MIXW_GETDATA"));
    for (const char* name : {"K_MIXW_PATH_SLE", "K_MIXW_PATH_PB", "K_MIXW_SAVE_BUTTON"})
      EXPECT_FALSE(enabled(d, name)) << name;
    // A sample of the copy fields, which stay enabled even while the link is off.
    for (const char* name : {"DATECB", "QRGCB", "LOCATORCB", "ERPTCB", "USCOUNTYCB"}) {
      EXPECT_TRUE(on(d, name)) << name;
      EXPECT_TRUE(enabled(d, name)) << name;
    }
    click(d, "K_MIXW_GETDATA");
    EXPECT_TRUE(enabled(d, "K_MIXW_PATH_SLE"));
    EXPECT_TRUE(enabled(d, "K_MIXW_SAVE_BUTTON"));
    // The box opened ticked, so this click clears it, and MixWCopyQTH is the one copy key written
    // as NO.
    click(d, "QTHCB");
    setEditText(d.control("K_MIXW_PATH_SLE"), "  c:\\MixW\\mixw2.exe ");
    d.K_MIXW_OKPB();
    EXPECT_TRUE(d.ended());
  });
  EXPECT_EQ(settings::definitions().DEF_MIXW_EXE, "c:\\MixW\\mixw2.exe");
  // MixWSaveButton stays NO because switching the link on enables that box but does not tick it.
  EXPECT_EQ(readBack("psk_interface"),
            "MixWinterfaceOn=YES,MixWExe=c:\\MixW\\mixw2.exe,MixWSaveButton=NO,"
            "MixWCopyDate=YES,MixWCopyTime=YES,MixWCopyQRG=YES,MixWCopyMode=YES,"
            "MixWCopyQTH=NO,MixWCopyOPName=YES,MixWCopyLocator=YES,MixWCopyRRst=YES,"
            "MixWCopySRst=YES,MixWCopyRemarks=YES,MixWCopyQslMgr=YES,MixWCopyIota=YES,"
            "MixWCopyUSState=YES,MixWCopyUSCounty=YES");
}

// Closing without OK changes neither the settings nor the file.
TEST_F(StationDialogTest, ClosingRotorOrMixwChangesNothing) {
  useSection(kBothControllers);
  // Taken after useSection, so the comparison covers the rotor section too.
  const std::string file = folder.read("VelCfg/Standard.cfg");
  ConfigTest::withDialog<K_ROTOR>("_K_ROTOR", "K_ROTOR", [&](K_ROTOR& d) { click(d, "ROTOR0RB"); });
  ConfigTest::withDialog<K_MIXW>("_K_MIXW", "K_MIXW",
                                 [&](K_MIXW& d) { click(d, "K_MIXW_GETDATA"); });
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), file);
  // The stored choice 4 has to survive the click on ROTOR0RB.
  EXPECT_EQ(settings::definitions().DEF_ROTOR_IF, 4);
  EXPECT_FALSE(settings::definitions().DEF_MIXW_ON);
}

// A configuration file that cannot be written: each dialog shows the reason and stays open.
TEST_F(StationDialogTest, AWriteFailureKeepsRotorAndMixwOpen) {
  // A directory under the file's name makes the write fail whatever rights the test runs with,
  // which permission bits would not do for root. The file has to go first, because a directory
  // cannot be created over it.
  std::filesystem::remove(folder / "VelCfg/Standard.cfg");
  std::filesystem::create_directory(folder / "VelCfg/Standard.cfg");
  ConfigTest::withDialog<K_ROTOR>("_K_ROTOR", "K_ROTOR", [&](K_ROTOR& d) {
    // Expected before OK is pressed, since the box appears while that call is still running.
    driver.expectMessageBox({.text = "Standard.cfg"});
    click(d, "ROTOR3RB");
    d.K_ROTOR_OKPB();
    EXPECT_FALSE(d.ended());
  });
  // ROTOR3RB with a successful save would have logged a new server, so the empty log shows that a
  // failed write starts none.
  EXPECT_TRUE(serverLog().empty());
  ConfigTest::withDialog<K_MIXW>("_K_MIXW", "K_MIXW", [&](K_MIXW& d) {
    driver.expectMessageBox({.text = "Standard.cfg"});
    // Nothing was edited here, yet OK still attempts the write and so meets the failure.
    d.K_MIXW_OKPB();
    EXPECT_FALSE(d.ended());
  });
}

}  // namespace
}  // namespace config
