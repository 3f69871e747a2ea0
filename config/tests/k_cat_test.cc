// The CAT settings from the shell's menu: the transceiver table's values, the link modes, the
// save through the shell's recording link fakes and what it writes; the mode substitutions.
// Headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/dialog_values.h"
#include "config/k_cat.h"
#include "config/k_cat_xlt.h"
#include "config/serial_choices.h"
#include "config/tests/config_fixture.h"
#include "config/transceiver_list.h"
#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace config {
namespace {

class KCatTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    previousDevices_ = serialDeviceFolders();
    std::filesystem::create_directories(folder / "dev/serial/by-id");
    serialDeviceFolders() = {folder / "dev/serial/by-id", folder / "dev"};
    standard_ = folder.read("VelCfg/Standard.cfg");
  }
  void TearDown() override {
    serialDeviceFolders() = previousDevices_;
    ConfigTest::TearDown();
  }

  // Makes Standard active with `keys` as its velmar_cat section.
  void useCat(const std::string& keys) {
    folder.write("VelCfg/Standard.cfg", standard_ + "[velmar_cat]\n" + keys);
    activate("Standard");
  }
  void withDialog(const std::function<void(K_CAT&)>& action) {
    ConfigTest::withDialog<K_CAT>("_K_CAT", "K_CAT", action);
  }

  static gui::ComboBox& box(K_CAT& d, const char* name) {
    return *static_cast<gui::ComboBox*>(d.control(name));
  }
  static bool on(K_CAT& d, const char* name) {
    return static_cast<gui::Button*>(d.control(name))->checked();
  }
  static bool enabled(K_CAT& d, const char* name) { return d.control(name)->isEnabled(); }
  static void tick(K_CAT& d, const char* name, bool value) {
    static_cast<gui::CheckBox*>(d.control(name))->setValue(xbase::Value(value));
    d.buttonClick(*d.control(name));
  }
  static void chooseModel(K_CAT& d, int number) {
    ASSERT_TRUE(box(d, "TRANSCEIVERBOX").selectValue(xbase::Value(double(number))));
    d.listBoxSelect(*d.control("TRANSCEIVERBOX"));
  }
  static void choose(K_CAT& d, const char* list, const std::string& text) {
    ASSERT_TRUE(box(d, list).selectText(text)) << list << " " << text;
  }
  static std::string text(K_CAT& d, const char* name) {
    return xbase::ALLTRIM(editText(d.control(name)));
  }

  std::string standard_;

 private:
  SerialDeviceFolders previousDevices_;
};

// A stored model shows the table's address and scaling, not the configuration's copies; a model
// missing from the table shows the configuration's (none stored: empty) and its S-meter switch; a
// stored stop-bit code 1 presses no button.
TEST_F(KCatTest, OpensWithTheTablesValuesForTheStoredModel) {
  useCat(
      "CatCom=COM3\nCatTransceiver=3\nCatIcomAddr=99\nCatSM9=1\nCatSmeter=YES\nCatSbit=0\n"
      "CatDbit=8\nCatBaud=9600\nCatParity=2\n");
  withDialog([&](K_CAT& d) {
    EXPECT_EQ(box(d, "TRANSCEIVERBOX").text(), "IC-706");
    EXPECT_EQ(text(d, "ICOMADDRSLE"), "72");
    EXPECT_EQ(text(d, "S9VALUESLE"), "120");
    EXPECT_EQ(text(d, "S960VALUESLE"), "241");
    EXPECT_TRUE(on(d, "SMETERCB"));
    EXPECT_EQ(box(d, "PORTNAMEBOX").text(), "COM3");
    EXPECT_EQ(box(d, "BAUDRATEBOX").text(), "9600");
    EXPECT_EQ(box(d, "PARITYBOX").text(), "Even");
    EXPECT_TRUE(on(d, "EIGHTBITSRB"));
    EXPECT_TRUE(on(d, "STOP1BITRB"));
    EXPECT_TRUE(enabled(d, "ICOMADDRSLE"));
    EXPECT_FALSE(enabled(d, "YAESUPOLLBOX"));
    EXPECT_EQ(d.TRANSCEIVERLIST().size(), 70u);
  });
  useCat("CatCom=COM3\nCatTransceiver=399\nCatSmeter=YES\nCatSbit=1\n");
  withDialog([&](K_CAT& d) {
    EXPECT_EQ(box(d, "TRANSCEIVERBOX").selectedIndex(), -1);
    EXPECT_EQ(text(d, "ICOMADDRSLE"), "");
    EXPECT_EQ(text(d, "S9VALUESLE"), "");
    EXPECT_TRUE(on(d, "SMETERCB"));
    EXPECT_TRUE(enabled(d, "YAESUPOLLBOX"));
    EXPECT_FALSE(on(d, "STOP1BITRB"));
    EXPECT_FALSE(on(d, "STOP2BITRB"));
  });
}

// A model the table lacks (a number of another version's table, or no table at all): the
// configuration's own Icom address and S-meter scaling are shown and a save keeps them.
TEST_F(KCatTest, AModelTheTableLacksKeepsTheConfigurationsAddressAndScaling) {
  for (bool withTable : {true, false}) {
    SCOPED_TRACE(withTable ? "model not in the table" : "no table");
    if (!withTable) {
      std::filesystem::remove(transceiverTablePath());
      driver.expectMessageBox({.text = "TRANSCVR"});
    }
    useCat("CatCom=COM3\nCatTransceiver=150\nCatIcomAddr=162\nCatSM9=100\nCatSM60=200\n");
    withDialog([&](K_CAT& d) {
      EXPECT_EQ(box(d, "TRANSCEIVERBOX").selectedIndex(), -1);
      EXPECT_EQ(text(d, "ICOMADDRSLE"), "162");
      EXPECT_EQ(text(d, "S9VALUESLE"), "100");
      EXPECT_EQ(text(d, "S960VALUESLE"), "200");
      d.K_CAT_SAVE_PB();
      EXPECT_TRUE(d.ended());
    });
    EXPECT_TRUE(driver.expectationsMet());
    activate("Standard");
    EXPECT_EQ(settings::definitions().DEF_RIG, 150);
    EXPECT_EQ(settings::definitions().DEF_ADDR, 162);
    EXPECT_EQ(settings::definitions().DEF_SM9, 100);
    EXPECT_EQ(settings::definitions().DEF_SM60, 200);
  }
}

// The daemon's address as its own tools write it, "host:port", in the file or typed: shown and
// stored as host and port; the port written after the host is the one meant, also beside the
// port key an earlier save wrote with the usual 4532.
TEST_F(KCatTest, ARigctldAddressWithItsPortIsStoredAsHostAndPort) {
  useCat("RigctldActive=NO\nRigctldHost=shack-pi:4533\n");
  withDialog([&](K_CAT& d) {
    EXPECT_EQ(text(d, "RIGCTLDHOSTSLE"), "shack-pi");
    EXPECT_EQ(text(d, "RIGCTLDPORTSLE"), "4533");
  });
  useCat("RigctldHost=shack-pi:4533\nRigctldPort=4532\n");
  EXPECT_EQ(settings::definitions().DEF_RIGCTLD_HOST, "shack-pi");
  EXPECT_EQ(settings::definitions().DEF_RIGCTLD_PORT, 4533);
  useCat("CatCom=COM1\n");
  withDialog([&](K_CAT& d) {
    setEditText(d.control("RIGCTLDHOSTSLE"), " 192.168.1.20:4534 ");
    d.K_CAT_SAVE_PB();
  });
  EXPECT_EQ(readBackKey("velmar_cat", "RigctldHost"), "192.168.1.20");
  EXPECT_EQ(readBackKey("velmar_cat", "RigctldPort"), "4534");
}

// Which controls each link mode leaves editable, for an Icom, a Kenwood and a Yaesu model.
TEST_F(KCatTest, EachLinkModeEnablesItsControls) {
  struct Case {
    const char* box;  // the link box ticked, null for serial
    int model;
    bool serial, icom, yaesu, trxPoll, rigctld, hrdPath;
    bool trxBox, hrdBox, rigctldBox;  // enabled
  };
  const Case cases[] = {
      {nullptr, 3, true, true, false, false, false, true, true, true, true},
      {nullptr, 201, true, false, false, false, false, true, true, true, true},
      {nullptr, 310, true, false, true, false, false, true, true, true, true},
      {"TRXACTIVECB", 3, false, false, false, true, false, false, true, false, false},
      {"TRXACTIVECB", 310, false, false, false, true, false, false, true, false, false},
      {"HRDACTIVECB", 201, false, false, false, false, false, true, false, true, false},
      {"HRDACTIVECB", 310, false, false, false, false, false, true, false, true, false},
      {"RIGCTLDACTIVECB", 3, false, false, false, false, true, false, false, false, true},
      {"RIGCTLDACTIVECB", 310, false, false, false, false, true, false, false, false, true},
  };
  useCat("CatCom=COM1\n");
  withDialog([&](K_CAT& d) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.box ? c.box : "serial") + " " + std::to_string(c.model));
      chooseModel(d, c.model);
      if (c.box) tick(d, c.box, true);
      for (const char* name : {"TRANSCEIVERBOX", "PORTNAMEBOX", "STOPBITSGRP", "CATREADCB"})
        EXPECT_EQ(enabled(d, name), c.serial) << name;
      EXPECT_EQ(enabled(d, "ICOMADDRSLE"), c.icom);
      EXPECT_EQ(enabled(d, "YAESUPOLLBOX"), c.yaesu);
      EXPECT_EQ(enabled(d, "TRXPOLLBOX"), c.trxPoll);
      EXPECT_EQ(enabled(d, "RIGCTLDHOSTSLE"), c.rigctld);
      EXPECT_EQ(enabled(d, "RIGCTLDPOLLBOX"), c.rigctld);
      EXPECT_EQ(enabled(d, "HRDPATHSLE"), c.hrdPath);
      EXPECT_EQ(enabled(d, "TRXACTIVECB"), c.trxBox);
      EXPECT_EQ(enabled(d, "HRDACTIVECB"), c.hrdBox);
      EXPECT_EQ(enabled(d, "RIGCTLDACTIVECB"), c.rigctldBox);
      EXPECT_TRUE(enabled(d, "CATACTIVECB"));
      EXPECT_TRUE(enabled(d, "SMETERCB"));
      EXPECT_EQ(d.linkMode() == CatLinkMode::kSerial, c.serial);
      if (c.box) tick(d, c.box, false);
      EXPECT_TRUE(enabled(d, "TRANSCEIVERBOX"));
    }
    // Another model replaces what was typed into the address and scaling.
    setEditText(d.control("ICOMADDRSLE"), "1");
    chooseModel(d, 28);
    EXPECT_EQ(text(d, "ICOMADDRSLE"), "148");
    chooseModel(d, 315);
    EXPECT_EQ(text(d, "ICOMADDRSLE"), "950");
    EXPECT_EQ(text(d, "S9VALUESLE"), "120");
  });
  // Both program links stored: TRX-Manager wins, as the shell chooses.
  useCat("CatCom=COM1\nTrxManActive=YES\nHamRadioDeluxeActive=YES\n");
  withDialog([&](K_CAT& d) {
    EXPECT_TRUE(on(d, "TRXACTIVECB"));
    EXPECT_FALSE(on(d, "HRDACTIVECB"));
    EXPECT_FALSE(enabled(d, "HRDACTIVECB"));
    EXPECT_TRUE(enabled(d, "TRXPOLLBOX"));
  });
}

// The save restarts the link as the new settings say; the calls reach the shell's fakes.
TEST_F(KCatTest, SaveRestartsTheChosenLink) {
  struct Case {
    const char* name;
    const char* keys;
    std::function<void(K_CAT&)> edit;
    bool portOpens;
    std::vector<std::string> calls;
    const char* catActive;
  };
  const auto poll = [](const char* list, const char* value) {
    return [=](K_CAT& d) { choose(d, list, value); };
  };
  const Case cases[] = {
      {"CAT off",
       "CatActive=YES\n",
       [](K_CAT& d) { tick(d, "CATACTIVECB", false); },
       true,
       {},
       "NO"},
      {"Yaesu poll 5",
       "CatActive=YES\nCatTransceiver=310\n",
       poll("YAESUPOLLBOX", "5"),
       true,
       {"CATCONTROL new", "CATCONTROL dtr on", "CATCONTROL rts on", "CATCONTROL startTimer",
        "CATCONTROL putInterval 5000"},
       "YES"},
      {"Yaesu poll off",
       "CatActive=YES\nCatTransceiver=310\nYaesuPollTime=4\n",
       poll("YAESUPOLLBOX", "Off"),
       true,
       {"CATCONTROL new", "CATCONTROL dtr on", "CATCONTROL rts on", "CATCONTROL stopTimer force"},
       "YES"},
      {"Icom poll 5",
       "CatActive=YES\nCatTransceiver=3\nYaesuPollTime=5\n",
       nullptr,
       true,
       {"CATCONTROL new", "CATCONTROL dtr on", "CATCONTROL rts on"},
       "YES"},
      {"Kenwood reading",
       "CatActive=YES\nCatTransceiver=201\nCatReadAuto=YES\n",
       nullptr,
       true,
       {"CATCONTROL new", "CATCONTROL dtr on", "CATCONTROL rts on", "CATCONTROL stopTimer force",
        "CATCONTROL autoinfo on"},
       "YES"},
      {"Kenwood not reading",
       "CatActive=YES\nCatTransceiver=200\n",
       nullptr,
       true,
       {"CATCONTROL new", "CATCONTROL dtr on", "CATCONTROL rts on", "CATCONTROL stopTimer force",
        "CATCONTROL autoinfo off"},
       "YES"},
      {"TRX-Manager poll 5",
       "CatActive=YES\nTrxManActive=YES\n",
       poll("TRXPOLLBOX", "5"),
       true,
       {"TRXMANAGEROLE new", "TRXMANAGEROLE startTimer", "TRXMANAGEROLE putInterval 5000"},
       "YES"},
      {"rigctld poll 5",
       "CatActive=YES\nRigctldActive=YES\n",
       poll("RIGCTLDPOLLBOX", "5"),
       true,
       {"RIGCTLDLINK new", "RIGCTLDLINK startTimer", "RIGCTLDLINK putInterval 5000"},
       "YES"},
      {"port fails",
       "CatActive=YES\nCatTransceiver=3\n",
       nullptr,
       false,
       {"CATCONTROL new", "CATCONTROL end"},
       "NO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useCat(std::string("CatCom=COM2\n") + c.keys);
    shell::testing::catScript() = {};
    shell::testing::catScript().portOpens = c.portOpens;
    withDialog([&](K_CAT& d) {
      if (c.edit) c.edit(d);
      d.K_CAT_SAVE_PB();
      EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(shell::testing::catScript().calls, c.calls);
    EXPECT_EQ(settings::definitions().DEF_COMRIG, c.catActive == std::string("YES"));
    const std::string stored = readBack("velmar_cat");
    EXPECT_NE(stored.find(std::string("CatActive=") + c.catActive), std::string::npos) << stored;
    // The link is ended for the next case.
    driver.run([&] { shell->STOPCAT(); });
  }
}

// What the save writes: the keys in order, the Icom address in decimal, the path's case, the
// port and maker upper-cased, the edited scaling in the table for every configuration.
TEST_F(KCatTest, SaveWritesTheSectionAndTheModelsRecord) {
  useCat(
      "CatCom=com2\nCatTransceiver=3\nCatSbit=1\nCatBaud=1234\n"
      "HamRadioDeluxeExe=C:\\Programs\\HRD\\HamRadioDeluxe.exe\n");
  withDialog([&](K_CAT& d) {
    setEditText(d.control("ICOMADDRSLE"), "72");
    setEditText(d.control("S9VALUESLE"), "120x");
    setEditText(d.control("S960VALUESLE"), "250");
    // Without the section in the file the keys come in the writer's order.
    folder.write("VelCfg/Standard.cfg", standard_);
    d.K_CAT_SAVE_PB();
  });
  EXPECT_EQ(readBack("velmar_cat"),
            "CatCom=COM2,CatBaud=1234,CatParity=0,CatDbit=0,CatSbit=1,CatTransceiver=3,"
            "CatIcomAddr=72,CatSmeter=NO,CatSM9=120,CatSM60=250,CatActive=NO,CatReadAuto=NO,"
            "CatSendAuto=NO,CatSetMode=NO,CatNoModeXfer=NO,CatRigCompany=ICOM,YaesuPollTime=0,"
            "TrxManActive=NO,TrxManPollTime=0,HamRadioDeluxeActive=NO,"
            "HamRadioDeluxeExe=C:\\Programs\\HRD\\HamRadioDeluxe.exe,CatDtrFlow=YES,"
            "CatRtsFlow=YES,CatXltLSB=,CatXltUSB=,CatXltCWW=,CatXltFSK=,CatXltAM=,CatXltFM=,"
            "CatXltRTTY=,CatXltPKT=,CatXltUqrg=0,CatOffset=0,RigctldActive=NO,"
            "RigctldHost=127.0.0.1,RigctldPort=4532,RigctldPollTime=0");
  // Another configuration with the model shows the edited S9+60.
  folder.write("VelCfg/Field.Day.cfg",
               "[velmar_config_general]\nownCallsign=DL2FD\n[velmar_cat]\nCatCom=COM1\n"
               "CatTransceiver=3\nCatSM60=7\n");
  activate("Field.Day");
  withDialog([&](K_CAT& d) { EXPECT_EQ(text(d, "S960VALUESLE"), "250"); });
}

// Without the table the list is empty after a message naming it, and the save still works.
TEST_F(KCatTest, AMissingTableIsReportedAndTheRestWorks) {
  std::filesystem::remove(transceiverTablePath());
  useCat("CatCom=COM1\nCatTransceiver=3\n");
  driver.expectMessageBox({.text = "TRANSCVR"});
  withDialog([&](K_CAT& d) {
    EXPECT_EQ(box(d, "TRANSCEIVERBOX").itemCount(), 0);
    choose(d, "PORTNAMEBOX", "COM5");
    d.K_CAT_SAVE_PB();
    EXPECT_TRUE(d.ended());
  });
  EXPECT_EQ(settings::definitions().DEF_COM1, "COM5");
  EXPECT_EQ(settings::definitions().DEF_RIG, 3);
}

// The table held open elsewhere at the save: a message names it, the settings are saved and the
// record keeps its values. A configuration file that cannot be written: the reason is shown and
// the dialog stays open.
TEST_F(KCatTest, ALockedTableOrAnUnwritableFileIsReported) {
  useCat("CatCom=COM1\nCatTransceiver=3\n");
  {
    table::WorkArea held;
    held.use(transceiverTablePath(), "held", table::OpenOptions{true, true});
    withDialog([&](K_CAT& d) {
      driver.expectMessageBox({.text = "TRANSCVR"});
      setEditText(d.control("S9VALUESLE"), "99");
      d.K_CAT_SAVE_PB();
      EXPECT_TRUE(d.ended());
    });
    EXPECT_TRUE(driver.expectationsMet());
  }
  EXPECT_EQ(settings::definitions().DEF_SM9, 99);
  EXPECT_NE(readBack("velmar_cat").find("CatSM9=99,"), std::string::npos);
  withDialog([&](K_CAT& d) { EXPECT_EQ(text(d, "S9VALUESLE"), "120"); });

  std::filesystem::remove(folder / "VelCfg/Standard.cfg");
  std::filesystem::create_directory(folder / "VelCfg/Standard.cfg");
  withDialog([&](K_CAT& d) {
    driver.expectMessageBox({.text = "Standard.cfg"});
    d.K_CAT_SAVE_PB();
    EXPECT_FALSE(d.ended());
  });
}

// The port list offers twelve COM ports and the devices present; an absent stored device path
// is shown and kept, its case too.
TEST_F(KCatTest, PortsOfferTheDevicesPresentAndKeepAnAbsentOne) {
  folder.write("dev/ttyUSB0", "");
  folder.write("dev/ttyACM1", "");
  folder.write("dev/ttyS0", "");
  folder.write("dev/serial/by-id/usb-Icom_IC-7300-if00", "");
  useCat("CatCom=/dev/serial/by-id/usb-FTDI_Gone-if00\n");
  withDialog([&](K_CAT& d) {
    gui::ComboBox& ports = box(d, "PORTNAMEBOX");
    std::vector<std::string> items;
    for (int i = 0; i < ports.itemCount(); ++i) items.push_back(ports.itemText(i));
    ASSERT_EQ(items.size(), 16u);
    EXPECT_EQ(items[0], "COM1");
    EXPECT_EQ(items[11], "COM12");
    EXPECT_EQ(items[12], folder / "dev/serial/by-id/usb-Icom_IC-7300-if00");
    EXPECT_EQ(items[13], folder / "dev/ttyACM1");
    EXPECT_EQ(items[14], folder / "dev/ttyUSB0");
    EXPECT_EQ(ports.text(), "/dev/serial/by-id/usb-FTDI_Gone-if00");
    d.K_CAT_SAVE_PB();
  });
  EXPECT_NE(readBack("velmar_cat").find("CatCom=/dev/serial/by-id/usb-FTDI_Gone-if00"),
            std::string::npos);
}

// A path or a mode text the configuration file cannot hold (its code page lacks the letter) is
// refused, named, before anything is stored, written or restarted: the settings, the file and the
// transceiver table keep what they had, and the dialog stays open.
TEST_F(KCatTest, TextTheFileCannotHoldIsRefusedBeforeAnythingChanges) {
  useCat("CatCom=COM1\nCatActive=YES\nCatTransceiver=3\n");
  const std::string file = folder.read("VelCfg/Standard.cfg");
  shell::testing::catScript() = {};
  withDialog([&](K_CAT& d) {
    setEditText(d.control("HRDPATHSLE"), "/home/ji\xc5\x99\xc3\xad/hrd/HamRadioDeluxe.exe");
    setEditText(d.control("S9VALUESLE"), "99");
    driver.expectMessageBox({.text = "\xc5\x99"});
    d.K_CAT_SAVE_PB();
    EXPECT_FALSE(d.ended());
  });
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), file);
  EXPECT_EQ(settings::definitions().DEF_HRD_EXE, "");
  EXPECT_EQ(settings::definitions().DEF_SM9, 0);
  EXPECT_TRUE(shell::testing::catScript().calls.empty());
  withDialog([&](K_CAT& d) { EXPECT_EQ(text(d, "S9VALUESLE"), "120"); });
}

class KCatXltTest : public KCatTest {
 protected:
  void withModes(const std::function<void(K_CAT_XLT&)>& action) {
    withDialog([&](K_CAT& d) {
      driver.expectDialog(xbase::Symbol("K_CAT_XLT"), [&](gui::DialogWindow& w) {
        auto& modes = static_cast<K_CAT_XLT&>(w);
        action(modes);
        if (!modes.ended()) modes.close();
      });
      d.K_CAT_XLT_PB();
    });
  }
};

// OK puts the substitutions into the settings at once, upper-cased, an empty precision as 0;
// the close box changes nothing; the file gets them with the next CAT save.
TEST_F(KCatXltTest, OkTakesTheValuesAndTheCatSaveStoresThem) {
  useCat("CatCom=COM1\nCatXltPKT=DIGI\nCatXltUqrg=2\n");
  const std::string file = folder.read("VelCfg/Standard.cfg");
  withModes([&](K_CAT_XLT& m) {
    EXPECT_EQ(xbase::RTRIM(editText(m.control("K_CAT_XLT_PKT_SLE"))), "DIGI");
    EXPECT_EQ(editText(m.control("K_CAT_XLT_KOMMA_SLE")), "2");
    setEditText(m.control("K_CAT_XLT_PKT_SLE"), "psk");
  });
  EXPECT_EQ(xbase::RTRIM(settings::definitions().DEF_UPKT), "DIGI");

  withModes([&](K_CAT_XLT& m) {
    setEditText(m.control("K_CAT_XLT_PKT_SLE"), "psk");
    setEditText(m.control("K_CAT_XLT_KOMMA_SLE"), "");
    m.K_CAT_XLT_PBOK();
  });
  EXPECT_EQ(xbase::RTRIM(settings::definitions().DEF_UPKT), "PSK");
  EXPECT_EQ(settings::definitions().DEF_UQRG, 0);
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), file);
  withDialog([&](K_CAT& d) { d.K_CAT_SAVE_PB(); });
  const std::string stored = readBack("velmar_cat");
  EXPECT_NE(stored.find("CatXltPKT=PSK,"), std::string::npos) << stored;
  EXPECT_NE(stored.find("CatXltUqrg=0,"), std::string::npos) << stored;
}

// A mode text the configuration file cannot hold is refused at OK, named, and nothing is taken.
TEST_F(KCatXltTest, AModeTextTheFileCannotHoldIsRefusedAtOk) {
  useCat("CatCom=COM1\nCatXltPKT=DIGI\n");
  withModes([&](K_CAT_XLT& m) {
    setEditText(m.control("K_CAT_XLT_USB_SLE"), "SSB");
    setEditText(m.control("K_CAT_XLT_PKT_SLE"), "\xd0\xa6\xd0\x92");  // Cyrillic letters
    driver.expectMessageBox({.text = "\xd0\xa6"});
    m.K_CAT_XLT_PBOK();
    EXPECT_FALSE(m.ended());
  });
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(xbase::RTRIM(settings::definitions().DEF_UPKT), "DIGI");
  EXPECT_EQ(xbase::RTRIM(settings::definitions().DEF_UUSB), "");
}

// A precision above 3 keeps the focus in its edit, without a message.
TEST_F(KCatXltTest, APrecisionAboveThreeKeepsTheFocus) {
  useCat("CatCom=COM1\n");
  withModes([&](K_CAT_XLT& m) {
    gui::Window* precision = m.control("K_CAT_XLT_KOMMA_SLE");
    precision->setFocus();
    setEditText(precision, "5");
    m.control("K_CAT_XLT_LSB_SLE")->setFocus();
    driver.drain();
    EXPECT_TRUE(precision->hasFocus());
    setEditText(precision, "3");
    m.control("K_CAT_XLT_LSB_SLE")->setFocus();
    driver.drain();
    EXPECT_FALSE(precision->hasFocus());
    EXPECT_TRUE(driver.messageBoxes().empty());
  });
}

}  // namespace
}  // namespace config
