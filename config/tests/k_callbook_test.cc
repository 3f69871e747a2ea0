// The callbook settings from the shell's menu: what a configuration without callbook keys opens
// with, "Kein Callbook" and the twelve controls, the search order, the password and its secrets
// file, the folders, and a failed write. Headless.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "config/callbook_settings_values.h"
#include "config/k_callbook.h"
#include "config/tests/config_fixture.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/listview.h"
#include "platform/os/paths.h"
#include "platform/os/sound.h"
#include "platform/xbase/strings.h"
#include "radio/callbook_order.h"
#include "settings/secrets.h"

namespace config {
namespace {

using xbase::Symbol;

const Symbol kColumn("CALLBOOK");

class KCallbookTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    os::defaultSoundSink().clear();
  }
  void withDialog(const std::function<void(K_CALLBOOK&)>& action) {
    ConfigTest::withDialog<K_CALLBOOK>("_K_CALLBOOK", "K_CALLBOOK", action);
  }
  static void click(K_CALLBOOK& d, const char* name) { d.buttonClick(*d.control(name)); }
  static bool on(K_CALLBOOK& d, const char* name) {
    return static_cast<gui::Button*>(d.control(name))->checked();
  }
  static void tick(K_CALLBOOK& d, const char* name, bool value) {
    static_cast<gui::CheckBox*>(d.control(name))->setValue(xbase::Value(value));
    click(d, name);
  }
  static std::string text(K_CALLBOOK& d, const char* name) {
    return static_cast<gui::Edit*>(d.control(name))->textValue();
  }
  static void type(K_CALLBOOK& d, const char* name, const std::string& value) {
    static_cast<gui::Edit*>(d.control(name))->setTextValue(value);
  }
  static gui::ListView& list(K_CALLBOOK& d) {
    return *static_cast<gui::ListView*>(d.control("LVCALLBOOK"));
  }
  static std::vector<std::string> rows(K_CALLBOOK& d) {
    std::vector<std::string> out;
    for (int r = 0; r < list(d).rowCount(); ++r) out.push_back(list(d).text(r, kColumn));
    return out;
  }
  std::vector<std::uint32_t> beeps() const {
    std::vector<std::uint32_t> types;
    for (const auto& e : os::defaultSoundSink().events())
      if (e.kind == os::RecordingSoundSink::Event::Kind::kBeep) types.push_back(e.type);
    return types;
  }
};

constexpr const char* kTwelve[] = {"K_CD_RACB_CB",   "K_CD_HAMCALL_CB", "K_CD_QRZ_CB",
                                   "K_CD_PATH_VAR",  "K_CD_PATH_PB",    "K_CD1_PATH_VAR",
                                   "K_CD1_PATH_PB",  "K_CD_PROXY_VAR",  "K_CD_PORT_VAR",
                                   "K_CD_QRZID_VAR", "K_CD_QRZPW_VAR",  "K_CD_QRZXML_CB"};

// Without callbook keys: "Kein Callbook" ticked, the types cleared and grey, the rest enabled,
// port 80 shown but not taken, "manuell" and "alle", the field boxes clear, the default order with
// its first row selected. Clearing "Kein Callbook" enables the twelve, ticking greys them, and the
// types keep their ticks. Closing keeps nothing.
TEST_F(KCallbookTest, OpensWithoutCallbookKeysAndNoneGreysTheTwelve) {
  const std::string file = folder.read("VelCfg/Standard.cfg");
  withDialog([&](K_CALLBOOK& d) {
    EXPECT_TRUE(on(d, "K_CD_NONE_CB"));
    for (const char* name : kTwelve) {
      SCOPED_TRACE(name);
      const bool type = std::string(name).ends_with("_CB") && std::string(name) != "K_CD_QRZXML_CB";
      EXPECT_EQ(d.control(name)->isEnabled(), !type);
      if (type) {
        EXPECT_FALSE(on(d, name));
      }
    }
    EXPECT_EQ(text(d, "K_CD_PORT_VAR"), "80");
    EXPECT_TRUE(on(d, "K_CD_UN_MANU_PB"));
    EXPECT_TRUE(on(d, "K_CD_FLD_ALL_PB"));
    for (const char* box : {"K_CD_NAME", "K_CD_QTH", "K_CD_LOC", "K_CD_SPEZ"})
      EXPECT_FALSE(on(d, box));
    EXPECT_EQ(rows(d),
              (std::vector<std::string>{"Amateur Radio Callbook", "Buckmaster Hamcall", "QRZ"}));
    EXPECT_EQ(list(d).selectedRow(), 0);
    EXPECT_EQ(static_cast<gui::Edit*>(d.control("K_CD_QRZPW_VAR"))->passwordChar(), U'*');

    tick(d, "K_CD_NONE_CB", false);
    for (const char* name : kTwelve) EXPECT_TRUE(d.control(name)->isEnabled()) << name;
    static_cast<gui::CheckBox*>(d.control("K_CD_HAMCALL_CB"))->setValue(xbase::Value(true));
    tick(d, "K_CD_NONE_CB", true);
    for (const char* name : kTwelve) EXPECT_FALSE(d.control(name)->isEnabled()) << name;
    EXPECT_TRUE(on(d, "K_CD_HAMCALL_CB"));
  });
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), file);
  EXPECT_EQ(settings::definitions().DEF_QRZ_PROXYPORT, 0u);
  EXPECT_EQ(settings::definitions().DEF_QRZ_URL, "");
}

// The moves and the types in use give the stored order; Up on the first row, Down on the last or
// either without a selection beep and move nothing.
TEST_F(KCallbookTest, TheSearchOrderFollowsTheMoves) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, const char*>> moves;  // (row selected, button)
    std::vector<const char*> inUse;
    const char* stored;
    radio::CallbookSource first;
  };
  const Case cases[] = {
      {"no move", {}, {}, "101202303", radio::kRacbSource},
      {"QRZ first", {{2, "PBUP"}, {1, "PBUP"}}, {"K_CD_QRZ_CB"}, "102203311", radio::kOnlineSource},
      {"HamCall first",
       {{1, "PBUP"}, {2, "PBUP"}},
       {"K_CD_HAMCALL_CB"},
       "103211302",
       radio::kBuckSource},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings::VEL_DEFINITIONS& def = settings::definitions();
    def.DEF_CD_SORDER = "101202303";
    def.DEF_CD_RACB_INST = def.DEF_CD_HAMCALL_INST = def.DEF_CD_QRZ_INST = false;
    withDialog([&](K_CALLBOOK& d) {
      tick(d, "K_CD_NONE_CB", false);
      for (auto [row, button] : c.moves) {
        list(d).selectRow(row);
        click(d, button);
      }
      for (const char* box : c.inUse) tick(d, box, true);
      click(d, "K_CD_QSL_SAVE");
      EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(readBackKey("velmar_cd_mgr_config", "callbook_search_order"), c.stored);
    EXPECT_EQ(settings::definitions().DEF_CD_SORDER, c.stored);
    // The look-ups rank the sources by the settings object at each look-up.
    EXPECT_EQ(radio::callbookDisplayOrder(settings::definitions().DEF_CD_SORDER).front(), c.first);
  }
  withDialog([&](K_CALLBOOK& d) {
    EXPECT_EQ(rows(d),
              (std::vector<std::string>{"Buckmaster Hamcall", "QRZ", "Amateur Radio Callbook"}));
    const std::vector<std::string> before = rows(d);
    for (auto [row, button] : {std::pair{0, "PBUP"}, {2, "PBDOWN"}, {-1, "PBUP"}, {-1, "PBDOWN"}}) {
      os::defaultSoundSink().clear();
      list(d).selectRow(row);
      click(d, button);
      EXPECT_EQ(beeps(), (std::vector<std::uint32_t>{64})) << button << row;
      EXPECT_EQ(rows(d), before);
      EXPECT_EQ(gui::focusWindow(), &list(d));
    }
  });
}

// Stored orders the dialog cannot show as they are open as the default.
TEST(CallbookSearchOrder, AnOrderWithAPlaceOrSourceAmissReadsAsTheDefault) {
  using A = std::array<int, 3>;
  EXPECT_EQ(searchOrderSources("102203311"), (A{3, 1, 2}));
  for (const char* stored : {"101201303", "101202302", "001202303", "401202303", "101101303",
                             "10120230", "", "abcdefghi"})
    EXPECT_EQ(searchOrderSources(stored), (A{1, 2, 3})) << stored;
}

TEST(CallbookFolders, AFolderEndsWithItsSeparatorAndEmptyStaysEmpty) {
  const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                       {"   ", ""},
                                                       {"C:", "C:\\"},
                                                       {" D:\\CD ", "D:\\CD\\"},
                                                       {"/mnt/cd", "/mnt/cd/"},
                                                       {"/mnt/cd/", "/mnt/cd/"},
                                                       {"E", "E\\"}};
  for (auto [typed, stored] : cases) EXPECT_EQ(storedFolder(typed), stored) << typed;
}

// The password goes to the owner-only secrets file and never into the configuration, and is read
// back at the next start; an empty one removes it.
TEST_F(KCallbookTest, ThePasswordLivesInTheSecretsFileOnly) {
  withDialog([&](K_CALLBOOK& d) {
    type(d, "K_CD_QRZPW_VAR", "a7Z");
    click(d, "K_CD_QSL_SAVE");
  });
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg").find("a7Z"), std::string::npos);
  EXPECT_EQ(readBackKey("velmar_cd_mgr_config", "callbook_qrz_password"), "<missing>");
  struct stat info {};
  ASSERT_EQ(::stat(settings::secretsPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  settings::definitions().DEF_CD_QRZ_PW.clear();
  activate("Standard");
  EXPECT_EQ(settings::definitions().DEF_CD_QRZ_PW, "a7Z");
  withDialog([&](K_CALLBOOK& d) {
    EXPECT_EQ(text(d, "K_CD_QRZPW_VAR"), "a7Z");
    type(d, "K_CD_QRZPW_VAR", "");
    click(d, "K_CD_QSL_SAVE");
  });
  EXPECT_FALSE(
      settings::SecretStore(settings::secretsPath()).get(settings::kCallbookPasswordSecret).value);
}

// The digits an older configuration holds show as the password they stand for and move to the
// secrets file on save.
TEST_F(KCallbookTest, AnOlderConfigurationsPasswordMovesOnSave) {
  // "Geheim" scrambled with the default key.
  folder.write("VelCfg/Standard.cfg", folder.read("VelCfg/Standard.cfg") +
                                          "[velmar_cd_mgr_config]\ncallbook_qrz_password=" +
                                          std::string("171217199093240194") + "\n");
  activate("Standard");
  withDialog([&](K_CALLBOOK& d) {
    EXPECT_EQ(text(d, "K_CD_QRZPW_VAR"), "Geheim");
    click(d, "K_CD_QSL_SAVE");
  });
  EXPECT_EQ(readBackKey("velmar_cd_mgr_config", "callbook_qrz_password"), "<missing>");
  EXPECT_EQ(
      settings::SecretStore(settings::secretsPath()).get(settings::kCallbookPasswordSecret).value,
      std::optional<std::string>("Geheim"));
}

// A secrets file others may read is refused: the box names it, nothing is written and the
// dialog stays open with what was typed.
TEST_F(KCallbookTest, ARefusedSecretsFileIsNamedAndNothingTypedIsLost) {
  folder.write("VelCfg/STANDARD.secrets", "");
  ::chmod(settings::secretsPath().c_str(), 0644);
  const std::string file = folder.read("VelCfg/Standard.cfg");
  withDialog([&](K_CALLBOOK& d) {
    type(d, "K_CD_QRZPW_VAR", "xyz");
    type(d, "K_CD_QRZID_VAR", "dl1abc");
    driver.expectMessageBox(gui::test::BoxMatch{"", "STANDARD.secrets"});
    click(d, "K_CD_QSL_SAVE");
    EXPECT_FALSE(d.ended());
    ASSERT_FALSE(driver.messageBoxes().empty());
    EXPECT_NE(driver.messageBoxes().back().text().find(".secrets"), std::string::npos);
    EXPECT_EQ(text(d, "K_CD_QRZPW_VAR"), "xyz");
    EXPECT_EQ(text(d, "K_CD_QRZID_VAR"), "dl1abc");
  });
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), file);
  EXPECT_EQ(settings::definitions().DEF_CD_QRZ_ID, "");
}

// Leaving a folder edit of two or more characters adds the separator; the browse dialog fills
// the edit, Cancel keeps it, and the program folder is the working folder again. Folders are
// stored upper-cased, the globals as typed, an empty folder empty; the RACB check warns once
// about the folder typed and the save goes on, "Kein Callbook" and RACB both "YES".
TEST_F(KCallbookTest, FoldersGetTheirSeparatorAndKeepTheirCase) {
  withDialog([&](K_CALLBOOK& d) {
    gui::Window& racb = *d.control("K_CD_PATH_VAR");
    for (auto [typed, left] : {std::pair{"d:", "d:\\"}, {"E", "E"}, {"", ""}}) {
      type(d, "K_CD_PATH_VAR", typed);
      d.editFocusChange(racb, false);
      EXPECT_EQ(text(d, "K_CD_PATH_VAR"), left) << typed;
    }
    os::setWorkingFolder(folder.str() + "/second");
    driver.expectCommonDialog(gui::CommonDialog::Kind::kFolder, [&](gui::CommonDialog& chooser) {
      EXPECT_EQ(chooser.caption(), "Select the callbook CD folder");  // text 1975
      EXPECT_EQ(chooser.owner(), d.handle());
      static_cast<gui::FolderDialog&>(chooser).folderName = folder.str() + "/second";
      return true;
    });
    click(d, "K_CD1_PATH_PB");
    EXPECT_EQ(text(d, "K_CD1_PATH_VAR"), folder.str() + "/second/");
    EXPECT_EQ(os::workingFolder() + "/", os::programFolder());
    driver.expectFolderDialog("");
    click(d, "K_CD1_PATH_PB");
    EXPECT_EQ(text(d, "K_CD1_PATH_VAR"), folder.str() + "/second/");
    EXPECT_EQ(gui::focusWindow(), d.control("K_CD1_PATH_VAR"));

    static_cast<gui::CheckBox*>(d.control("K_CD_RACB_CB"))->setValue(xbase::Value(true));
    type(d, "K_CD_PATH_VAR", "");
    driver.expectMessageBox(gui::test::BoxMatch{});
    click(d, "K_CD_QSL_SAVE");
    EXPECT_TRUE(d.ended());
  });
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
  EXPECT_EQ(readBackKey("velmar_paths", "callbook_path"), "");
  EXPECT_EQ(readBackKey("velmar_paths", "hamcall_path"), folder.str() + "/second/");
  EXPECT_EQ(readBackKey("velmar_cd_mgr_config", "callbook_used"), "YES");
  EXPECT_EQ(readBackKey("velmar_cd_mgr_config", "callbook_racb_installed"), "YES");
  EXPECT_EQ(readBackKey("velmar_cd_mgr_config", "CallbookProxyPort"), "80");
  EXPECT_EQ(settings::definitions().DEF_QRZ_URL, kDefaultCallbookServer);
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GCCD1_PATH")), xbase::Value(folder.str() + "/second/"));
  activate("Standard");
  EXPECT_EQ(os::resolvePath(framework::GETGLOBAL(Symbol("GCCD1_PATH")).asString()),
            folder.str() + "/second/");
}

// The port is read by its leading digits; a text without any is stored as 0 and shown as 80.
TEST_F(KCallbookTest, ThePortIsReadByItsLeadingDigits) {
  for (auto [typed, stored] : {std::pair{"8080x", "8080"}, {" 3128", "3128"}, {"abc", "0"}}) {
    withDialog([&, typed = typed](K_CALLBOOK& d) {
      type(d, "K_CD_PORT_VAR", typed);
      click(d, "K_CD_QSL_SAVE");
    });
    EXPECT_EQ(readBackKey("velmar_cd_mgr_config", "CallbookProxyPort"), stored) << typed;
  }
  withDialog([&](K_CALLBOOK& d) { EXPECT_EQ(text(d, "K_CD_PORT_VAR"), "80"); });
}

// A configuration that cannot be written: the box names it, the dialog stays open.
TEST_F(KCallbookTest, AFailedWriteKeepsTheDialogOpen) {
  withDialog([&](K_CALLBOOK& d) {
    type(d, "K_CD_PROXY_VAR", "proxy.local");
    // A folder in the file's place: nothing can be written there, whoever runs the test.
    std::filesystem::remove(folder / "VelCfg/Standard.cfg");
    std::filesystem::create_directory(folder / "VelCfg/Standard.cfg");
    driver.expectMessageBox(gui::test::BoxMatch{"", "Standard.cfg"});
    click(d, "K_CD_QSL_SAVE");
    EXPECT_FALSE(d.ended());
    ASSERT_FALSE(driver.messageBoxes().empty());
    EXPECT_NE(driver.messageBoxes().back().text().find("Standard.cfg"), std::string::npos);
    EXPECT_EQ(text(d, "K_CD_PROXY_VAR"), "proxy.local");
  });
  EXPECT_EQ(settings::definitions().DEF_QRZ_PROXY, "");
}

}  // namespace
}  // namespace config
