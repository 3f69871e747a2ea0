// The configuration selection end to end from the shell's menu: the list, the switch with its
// log check, copying and deleting. Headless, on a fixture program folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "config/config_files.h"
#include "config/konfiguration.h"
#include "config/tests/config_fixture.h"
#include "framework/global_store.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/menus.h"
#include "platform/ini/profile.h"
#include "platform/os/file_ops.h"
#include "platform/table/create.h"
#include "radio/bands.h"
#include "radio/modes.h"
#include "settings/config_selection.h"
#include "settings/secrets.h"

namespace config {
namespace {

using gui::test::BoxMatch;
using xbase::Symbol;

class KonfigurationTest : public testing::ConfigTest {
 protected:
  // Opens the dialog from the menu and runs `action` in it.
  void withDialog(const std::function<void(KONFIGURATION&)>& action) {
    ConfigTest::withDialog<KONFIGURATION>("_K_MODSEL", "KONFIGURATION", action);
  }
  static gui::ListBox& list(KONFIGURATION& d) {
    return *static_cast<gui::ListBox*>(d.control("KONFIGLISTBOX"));
  }
  void choose(KONFIGURATION& d, const std::string& name) {
    gui::ListBox& box = list(d);
    for (int i = 0; i < box.itemCount(); ++i)
      if (box.itemText(i) == name) {
        clickItem(box, i);
        if (box.isSelected(i) && d.chosenName().empty()) driver.send(box, gui::WM_LBUTTONDBLCLK);
        break;
      }
    ASSERT_EQ(d.chosenName(), name);
  }
  static bool buttonsEnabled(KONFIGURATION& d) {
    bool any = false;
    for (const char* name : {"KONFIG_DEL_PB", "KONFIG_COPY_PB", "KONFIG_SEL_PB", "KONFIG_OK_PB"})
      any = any || d.control(name)->isEnabled();
    return any;
  }
  static void press(KONFIGURATION& d, const char* button) { d.buttonClick(*d.control(button)); }
  std::string activeInIni() const {
    return ini::readValue(folder / "velmar.ini", "Velmar_Config", "Actual_Config").value_or("");
  }
  bool menuEnabled(const char* event) const {
    const gui::MenuItem* item = shell->menu()->findEvent(Symbol(event));
    return item && item->enabled();
  }
};

TEST_F(KonfigurationTest, ListsEveryConfigurationMarksTheActiveOneAndWaitsForASelection) {
  withDialog([&](KONFIGURATION& d) {
    EXPECT_EQ(d.caption(), "Active Configuration: Standard");
    gui::ListBox& box = list(d);
    ASSERT_EQ(box.itemCount(), 3);
    EXPECT_EQ(box.itemText(0), "Field");
    EXPECT_EQ(box.itemText(1), "IARU-Fieldday");
    EXPECT_EQ(box.itemText(2), "Standard");
    EXPECT_EQ(box.selectedIndex(), 2);
    EXPECT_FALSE(buttonsEnabled(d));
    EXPECT_EQ(d.chosenName(), "");
    // A double click selects and shows the name; Select shows the chosen name.
    clickItem(box, 0);
    driver.send(box, gui::WM_LBUTTONDBLCLK);
    EXPECT_EQ(d.caption(), "Active Configuration: Field");
    EXPECT_TRUE(buttonsEnabled(d));
    clickItem(box, 1);
    press(d, "KONFIG_SEL_PB");
    EXPECT_EQ(d.caption(), "Active Configuration: IARU-Fieldday");
  });
  EXPECT_EQ(framework::activeConfiguration(), "Standard");
  EXPECT_EQ(activeInIni(), "STANDARD");
}

TEST_F(KonfigurationTest, OkSwitchesSettingsLanguageDatesContestMenuCatAndStatusBar) {
  EXPECT_EQ(statusText("IDS_QSOS"), "QSOs: 1234");
  withDialog([&](KONFIGURATION& d) {
    choose(d, "IARU-Fieldday");
    press(d, "KONFIG_OK_PB");
    EXPECT_TRUE(d.ended());
  });
  EXPECT_EQ(activeInIni(), "IARU-FIELDDAY");
  EXPECT_EQ(framework::activeConfiguration(), "IARU-Fieldday");
  EXPECT_EQ(settings::definitions().DEF_CALL, "DL0FD");
  EXPECT_EQ(settings::definitions().DEF_LANGUAGE, 1);
  EXPECT_EQ(xbase::settings().dateFormat, "DD.MM.YYYY");
  EXPECT_EQ(xbase::settings().language, xbase::Language::kGerman);
  EXPECT_TRUE(menuEnabled("_FDCONTEST"));
  EXPECT_FALSE(menuEnabled("_UKWCONTEST"));
  EXPECT_TRUE(shell->ISCATACTIVE());
  EXPECT_EQ(statusText("IDS_CALLSIGN"), "Call: DL0FD");
  EXPECT_EQ(statusText("IDS_LOGFILE"), folder.str() + "/second/FDLOG");
  EXPECT_EQ(statusText("IDS_QSOS"), "QSOs: 7");
  EXPECT_EQ(statusText("IDS_CONFIG"), "IARU-Fieldday");
  // The search bands and award mode groups follow the configuration.
  EXPECT_TRUE(radio::velBands().ISSEARCHBAND(160));
  EXPECT_FALSE(radio::velBands().ISSEARCHBAND(20));
  EXPECT_TRUE(radio::velModes().ISCW("XCW"));
  ASSERT_FALSE(shell::testing::catScript().calls.empty());
  EXPECT_EQ(shell::testing::catScript().calls.front(), "CATCONTROL new");

  // Back to Standard: CAT is stopped and, with CatActive off there, stays stopped.
  shell::testing::catScript().calls.clear();
  withDialog([&](KONFIGURATION& d) {
    choose(d, "Standard");
    press(d, "KONFIG_OK_PB");
  });
  EXPECT_FALSE(shell->ISCATACTIVE());
  EXPECT_EQ(shell::testing::catScript().calls, std::vector<std::string>{"CATCONTROL end"});
  EXPECT_EQ(statusText("IDS_QSOS"), "QSOs: 1234");
  EXPECT_EQ(statusText("IDS_CONFIG"), "Standard");
  EXPECT_EQ(xbase::settings().dateFormat, "MM/DD/YYYY");
}

// A log that cannot be used: the check says so and nothing switches.
TEST_F(KonfigurationTest, AnUnusableLogSwitchesNothingAndKeepsTheDialogOpen) {
  table::createTable(folder / "second/FDLOG.DBF", {{"CALL", 'C', 10, 0}});
  framework::SETGLOBAL(Symbol("GIQSOS"), xbase::Value(1234.0));
  withDialog([&](KONFIGURATION& d) {
    choose(d, "IARU-Fieldday");
    driver.expectMessageBox(BoxMatch{"", "cannot be converted"});
    press(d, "KONFIG_OK_PB");
    EXPECT_FALSE(d.ended());
  });
  EXPECT_EQ(activeInIni(), "STANDARD");
  EXPECT_EQ(framework::activeConfiguration(), "Standard");
  EXPECT_EQ(settings::definitions().DEF_CALL, "DL1ABC");
  EXPECT_EQ(data::GCLOGNAME(), "MYLOG");
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GIQSOS")).asNumber(), 1234.0);
  EXPECT_FALSE(shell->ISCATACTIVE());
  EXPECT_TRUE(shell::testing::catScript().calls.empty());
}

// Field.Day.cfg is listed as Field, and choosing it reads Field.cfg; without that file the
// configuration's log is the default one, which the fixture lacks: nothing switches.
TEST_F(KonfigurationTest, ADottedFileNameIsListedUpToItsFirstDot) {
  folder.write("VelCfg/Field.cfg", "[velmar_paths]\nLogfile_Path=" + folder.str() +
                                       "/\nLogfile_name=MYLOG\n[velmar_config_general]\n"
                                       "language=ENGLISH\nownCallsign=DL3FD\n");
  withDialog([&](KONFIGURATION& d) {
    ASSERT_EQ(list(d).itemCount(), 4);
    EXPECT_EQ(list(d).itemText(0), "Field");
    EXPECT_EQ(list(d).itemText(1), "Field");
    choose(d, "Field");
    press(d, "KONFIG_OK_PB");
  });
  EXPECT_EQ(activeInIni(), "FIELD");
  EXPECT_EQ(settings::definitions().DEF_CALL, "DL3FD");
}

TEST_F(KonfigurationTest, CopyTakesTheActiveConfigurationUnderAUsableNameOnly) {
  folder.write("VelCfg/Standard.bro", "[grids]\n");
  settings::SecretStore(folder / "VelCfg/Standard.secrets").put("callbook_qrz_password", "x");
  struct Case {
    const char* typed;
    const char* made;  // "" when nothing may be copied (the active one onto itself)
  };
  const Case cases[] = {{"Test.cfg", "Test"},
                        {"", ""},
                        {".", ""},
                        {"a/b", ""},
                        {"a\\b", ""},
                        {"c:x", ""},
                        {"..", ""},
                        {"STANDARD", ""},
                        // Blanks inside stay; blanks at either end would name a file the next
                        // start could not find.
                        {" Field Day .cfg", "Field Day"},
                        {"   ", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto before = configurationNames();
    withDialog([&](KONFIGURATION& d) {
      choose(d, "IARU-Fieldday");  // the selection does not matter
      driver.expectDialog(Symbol("K_NEWCFGNAME"), [&](gui::DialogWindow& n) {
        auto& named = static_cast<K_NEWCFGNAME&>(n);
        static_cast<gui::Edit*>(named.control("CFGNAMESLE"))->setText(c.typed);
        named.buttonClick(*named.control("SAVEPB"));
      });
      press(d, "KONFIG_COPY_PB");
      if (*c.made) {
        EXPECT_GE(list(d).find(c.made), 0);
      }
    });
    if (!*c.made) {
      EXPECT_EQ(configurationNames(), before);
      continue;
    }
    EXPECT_EQ(folder.read("VelCfg/" + std::string(c.made) + ".cfg"),
              folder.read("VelCfg/Standard.cfg"));
    EXPECT_EQ(folder.read("VelCfg/" + std::string(c.made) + ".bro"), "[grids]\n");
    struct stat info {};
    ASSERT_EQ(::stat((folder / ("VelCfg/" + std::string(c.made) + ".secrets")).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "VelCfg/a"));
}

// The copy is the active configuration whole: a password the replaced configuration kept goes
// with it when the active one has none, and the active one's password comes along when it has.
TEST_F(KonfigurationTest, CopyOntoAConfigurationTakesTheActivePasswordOrNone) {
  struct Case {
    const char* activePassword;  // "" for none
  };
  for (const Case& c : {Case{""}, Case{"n3w-s3cr3t"}}) {
    SCOPED_TRACE(c.activePassword);
    settings::SecretStore(folder / "VelCfg/Standard.secrets")
        .put("callbook_qrz_password", c.activePassword);
    settings::SecretStore(folder / "VelCfg/IARU-Fieldday.secrets")
        .put("callbook_qrz_password", "old-fd-pw");
    withDialog([&](KONFIGURATION& d) {
      choose(d, "Standard");
      driver.expectDialog(Symbol("K_NEWCFGNAME"), [&](gui::DialogWindow& n) {
        auto& named = static_cast<K_NEWCFGNAME&>(n);
        static_cast<gui::Edit*>(named.control("CFGNAMESLE"))->setText("IARU-Fieldday");
        named.buttonClick(*named.control("SAVEPB"));
      });
      press(d, "KONFIG_COPY_PB");
    });
    activate("IARU-Fieldday");
    EXPECT_EQ(settings::definitions().DEF_CD_QRZ_PW, c.activePassword);
    activate("Standard");
  }
}

// velmar.ini keeps the active name in Windows-1252: a copy under a name it cannot hold could
// never be made active, so it is refused with a message naming the character; a name with
// letters it holds is copied, switched to and found again at the next start.
TEST_F(KonfigurationTest, ACopyNameTheProgramIniCannotHoldIsRefused) {
  struct Case {
    const char* typed;
    const char* named;  // the character the message names; none: copied
  };
  for (const Case& c : {Case{"\xc5\x81\xc3\xb3"
                             "d\xc5\xba",
                             "\xc5\x81"},
                        Case{"K\xc3\xb6ln", nullptr}}) {
    SCOPED_TRACE(c.typed);
    const auto before = configurationNames();
    withDialog([&](KONFIGURATION& d) {
      choose(d, "Standard");
      driver.expectDialog(Symbol("K_NEWCFGNAME"), [&](gui::DialogWindow& n) {
        auto& named = static_cast<K_NEWCFGNAME&>(n);
        static_cast<gui::Edit*>(named.control("CFGNAMESLE"))->setText(c.typed);
        if (c.named) driver.expectMessageBox(BoxMatch{"", c.named});
        named.buttonClick(*named.control("SAVEPB"));
      });
      press(d, "KONFIG_COPY_PB");
      if (c.named) return;
      choose(d, c.typed);
      press(d, "KONFIG_OK_PB");
      EXPECT_TRUE(d.ended());
    });
    if (c.named) {
      EXPECT_EQ(configurationNames(), before);
      continue;
    }
    EXPECT_EQ(framework::activeConfiguration(), c.typed);
    EXPECT_EQ(settings::definitions().DEF_CALL, "DL1ABC");
    // The next start takes the name from velmar.ini, upper-cased there, and finds the file.
    settings::GETACTUALCONFIG();
    EXPECT_EQ(settings::configurationPath(), folder / ("VelCfg/" + std::string(c.typed) + ".cfg"));
  }
}

// A copy named with blanks, umlauts and small letters is chosen, and the next start, which reads
// the name back from the program ini in capitals, finds it with every setting.
TEST_F(KonfigurationTest, ACopyChosenIsFoundAgainAtTheNextStart) {
  withDialog([&](KONFIGURATION& d) {
    driver.expectDialog(Symbol("K_NEWCFGNAME"), [&](gui::DialogWindow& n) {
      auto& named = static_cast<K_NEWCFGNAME&>(n);
      static_cast<gui::Edit*>(named.control("CFGNAMESLE"))->setText("Fürth süd ");
      named.buttonClick(*named.control("SAVEPB"));
    });
    press(d, "KONFIG_COPY_PB");
    choose(d, "Fürth süd");
    press(d, "KONFIG_OK_PB");
    EXPECT_TRUE(d.ended());
  });
  settings::definitions().DEF_CALL.clear();
  settings::GETACTUALCONFIG();
  EXPECT_EQ(framework::activeConfiguration(), "FÜRTH SÜD");
  activate(framework::activeConfiguration());
  EXPECT_EQ(settings::configurationPath(), folder / "VelCfg/Fürth süd.cfg");
  EXPECT_EQ(settings::definitions().DEF_CALL, "DL1ABC");
}

TEST_F(KonfigurationTest, CopyToAnExistingNameInOtherCaseReplacesThatFile) {
  activate("IARU-Fieldday");
  withDialog([&](KONFIGURATION& d) {
    choose(d, "Standard");
    driver.expectDialog(Symbol("K_NEWCFGNAME"), [&](gui::DialogWindow& n) {
      auto& named = static_cast<K_NEWCFGNAME&>(n);
      static_cast<gui::Edit*>(named.control("CFGNAMESLE"))->setText("standard");
      named.buttonClick(*named.control("SAVEPB"));
    });
    press(d, "KONFIG_COPY_PB");
  });
  EXPECT_FALSE(std::filesystem::exists(folder / "VelCfg/standard.cfg"));
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), folder.read("VelCfg/IARU-Fieldday.cfg"));
}

TEST_F(KonfigurationTest, DeleteAsksFirstAndNeverTakesTheActiveConfiguration) {
  folder.write("VelCfg/IARU-Fieldday.bro", "[grids]\n");
  folder.write("VelCfg/IARU-Fieldday.secrets", "");
  ::chmod((folder / "VelCfg/IARU-Fieldday.secrets").c_str(), 0600);
  withDialog([&](KONFIGURATION& d) {
    choose(d, "Standard");
    driver.expectMessageBox(BoxMatch{lang::text(1952), lang::text(1953)});
    press(d, "KONFIG_DEL_PB");
    choose(d, "IARU-Fieldday");
    driver.expectMessageBox(BoxMatch{lang::text(1952), "IARU-Fieldday"}, gui::IDNO);
    press(d, "KONFIG_DEL_PB");
    EXPECT_EQ(list(d).itemCount(), 3);
    driver.expectMessageBox(BoxMatch{lang::text(1952), "IARU-Fieldday"}, gui::IDYES);
    press(d, "KONFIG_DEL_PB");
    EXPECT_EQ(list(d).itemCount(), 2);
    EXPECT_EQ(d.chosenName(), "");
    EXPECT_FALSE(buttonsEnabled(d));
  });
  EXPECT_EQ(driver.messageBoxes().at(1).style() & 0xF00, gui::MB_DEFBUTTON2);
  EXPECT_TRUE(std::filesystem::exists(folder / "VelCfg/Standard.cfg"));
  EXPECT_FALSE(std::filesystem::exists(folder / "VelCfg/IARU-Fieldday.cfg"));
  EXPECT_FALSE(std::filesystem::exists(folder / "VelCfg/IARU-Fieldday.secrets"));
  EXPECT_TRUE(std::filesystem::exists(folder / "VelCfg/IARU-Fieldday.bro"));
}

// A velmar.ini that cannot be written: the reason is shown and nothing switches.
TEST_F(KonfigurationTest, AVelmarIniThatCannotBeWrittenSwitchesNothing) {
  std::filesystem::remove(folder / "velmar.ini");
  std::filesystem::create_directory(folder / "velmar.ini");
  withDialog([&](KONFIGURATION& d) {
    choose(d, "IARU-Fieldday");
    driver.expectMessageBox(BoxMatch{"", "velmar.ini"});
    press(d, "KONFIG_OK_PB");
    EXPECT_FALSE(d.ended());
  });
  EXPECT_EQ(framework::activeConfiguration(), "Standard");
  EXPECT_EQ(settings::definitions().DEF_CALL, "DL1ABC");
  EXPECT_EQ(data::GCLOGNAME(), "MYLOG");
  EXPECT_FALSE(shell->ISCATACTIVE());
}

// velmar.ini holds the name upper-cased; the list spells it otherwise.
TEST_F(KonfigurationTest, TheActiveNameComparesWithoutCase) {
  framework::setActiveConfiguration("STANDARD");
  withDialog([&](KONFIGURATION& d) {
    EXPECT_EQ(list(d).selectedIndex(), 2);
    choose(d, "Standard");
    driver.expectMessageBox(BoxMatch{lang::text(1952), lang::text(1953)});
    press(d, "KONFIG_DEL_PB");
  });
  EXPECT_TRUE(std::filesystem::exists(folder / "VelCfg/Standard.cfg"));
}

}  // namespace
}  // namespace config
