// The QSL-manager list settings from the shell's menu: what the stored flags open as, what a
// choice saves, the folder and its browse button. Headless.
#include <gtest/gtest.h>

#include <string>

#include "config/k_qslmgr.h"
#include "config/tests/config_fixture.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/xbase/strings.h"

namespace config {
namespace {

using xbase::Symbol;

class KQslMgrTest : public testing::ConfigTest {
 protected:
  void withDialog(const std::function<void(K_QSLMGR&)>& action) {
    ConfigTest::withDialog<K_QSLMGR>("_K_QSLMGR", "K_QSLMGR", action);
  }
  static bool on(K_QSLMGR& d, const char* name) {
    return static_cast<gui::Button*>(d.control(name))->checked();
  }
  // A click on a radio button as the operator makes it.
  static void choose(K_QSLMGR& d, const char* name) {
    static_cast<gui::RadioButton*>(d.control(name))->press();
    d.buttonClick(*d.control(name));
  }
  static std::string text(K_QSLMGR& d) {
    return static_cast<gui::Edit*>(d.control("K_MGR_PATH_VAR"))->textValue();
  }
  static bool folderEnabled(K_QSLMGR& d) {
    const bool edit = d.control("K_MGR_PATH_VAR")->isEnabled();
    EXPECT_EQ(d.control("K_MGR_PATH_PB")->isEnabled(), edit);
    return edit;
  }
};

// The stored flags open as one list choice; the folder is shown whichever, and only the Tessel
// list enables it.
TEST_F(KQslMgrTest, TheStoredFlagsOpenAsOneChoice) {
  struct Case {
    const char* keys;
    const char* pressed;
    bool folder;
  };
  const Case cases[] = {
      {"", "K_MGRNONE_INST", false},
      {"qslmgr_korrin_inst=YES\n", "K_MGRKORRIN_INST", false},
      {"qslmgr_tessel_inst=yes\n", "K_MGRTESSEL_INST", true},
      {"qslmgr_tessel_inst=YES\nqslmgr_korrin_inst=YES\n", "K_MGRTESSEL_INST", true},
  };
  const std::string base = folder.read("VelCfg/Standard.cfg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    folder.write("VelCfg/Standard.cfg",
                 base + "[velmar_cd_mgr_config]\n" + c.keys + "qslmgr_call_auto=YES\n");
    activate("Standard");
    framework::SETGLOBAL(Symbol("GCQSLMGR_PATH"), xbase::Value("C:\\TESSEL\\"));
    withDialog([&](K_QSLMGR& d) {
      EXPECT_TRUE(on(d, c.pressed));
      EXPECT_EQ(folderEnabled(d), c.folder);
      EXPECT_EQ(text(d), "C:\\TESSEL\\");
      EXPECT_TRUE(on(d, "K_QSL_UN_AUTO_PB"));
      EXPECT_TRUE(on(d, "K_QSL_DB_PB"));
      choose(d, "K_MGRTESSEL_INST");
      EXPECT_TRUE(folderEnabled(d));
      choose(d, "K_MGRKORRIN_INST");
      EXPECT_FALSE(folderEnabled(d));
    });
  }
}

// What each choice saves: the flags, the folder upper-cased in the file and as typed in the
// global, an empty folder empty; the browse dialog's folder gets its separator and Cancel keeps
// the edit.
TEST_F(KQslMgrTest, SaveWritesTheChoiceAndTheFolder) {
  struct Case {
    const char* choice;
    const char* source;
    const char* copy;
    const char* tessel;
    const char* korrin;
    const char* fromCallbook;
    const char* automatic;
  };
  const Case cases[] = {
      {"K_MGRTESSEL_INST", "K_QSL_DB_CD_PB", "K_QSL_UN_AUTO_PB", "YES", "NO", "YES", "YES"},
      {"K_MGRKORRIN_INST", "K_QSL_DB_PB", "K_QSL_UN_MANU_PB", "NO", "YES", "NO", "NO"},
      {"K_MGRNONE_INST", "K_QSL_DB_PB", "K_QSL_UN_MANU_PB", "NO", "NO", "NO", "NO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    withDialog([&](K_QSLMGR& d) {
      choose(d, c.choice);
      choose(d, c.source);
      choose(d, c.copy);
      static_cast<gui::Edit*>(d.control("K_MGR_PATH_VAR"))->setTextValue(" m:\\mgr ");
      d.buttonClick(*d.control("K_QSLMGR_SAVE"));
      EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(readBackKey("velmar_cd_mgr_config", "qslmgr_tessel_inst"), c.tessel);
    EXPECT_EQ(readBackKey("velmar_cd_mgr_config", "qslmgr_korrin_inst"), c.korrin);
    EXPECT_EQ(readBackKey("velmar_cd_mgr_config", "qslmgr_from_callbook"), c.fromCallbook);
    EXPECT_EQ(readBackKey("velmar_cd_mgr_config", "qslmgr_call_auto"), c.automatic);
    EXPECT_EQ(readBackKey("velmar_paths", "qslmgr_path"), "m:\\mgr\\");
  }
  withDialog([&](K_QSLMGR& d) {
    choose(d, "K_MGRTESSEL_INST");
    driver.expectCommonDialog(gui::CommonDialog::Kind::kFolder, [&](gui::CommonDialog& chooser) {
      EXPECT_EQ(chooser.caption(), "Select a folder");  // text 1976
      static_cast<gui::FolderDialog&>(chooser).folderName = folder.str() + "/second";
      return true;
    });
    d.buttonClick(*d.control("K_MGR_PATH_PB"));
    const std::string chosen = folder.str() + "/second/";
    EXPECT_EQ(text(d), chosen);
    driver.expectFolderDialog("");
    d.buttonClick(*d.control("K_MGR_PATH_PB"));
    EXPECT_EQ(text(d), chosen);
    EXPECT_EQ(gui::focusWindow(), d.control("K_MGR_PATH_VAR"));
    static_cast<gui::Edit*>(d.control("K_MGR_PATH_VAR"))->setTextValue("");
    d.buttonClick(*d.control("K_QSLMGR_SAVE"));
  });
  EXPECT_EQ(readBackKey("velmar_paths", "qslmgr_path"), "");
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GCQSLMGR_PATH")), xbase::Value(""));
}

}  // namespace
}  // namespace config
