// The field defaults and their kind list from the shell's menu: the rows each kind button offers,
// the kind a list visit hands back or keeps, what the save writes and what closing discards.
// Headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/k_vorbes.h"
#include "config/k_vorbes_list.h"
#include "config/tests/config_fixture.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/listview.h"
#include "platform/lang/texts.h"
#include "platform/xbase/strings.h"

namespace config {
namespace {

using gui::test::BoxMatch;
using xbase::Symbol;

const Symbol kCode("ART");
const Symbol kText("ARTTEXT");

class KVorbesTest : public testing::ConfigTest {
 protected:
  void withDialog(const std::function<void(K_VORBES&)>& action) {
    ConfigTest::withDialog<K_VORBES>("_K_VORBES", "K_VORBES", action);
  }
  // Expects the kind list and runs `action` in it; the list is closed afterwards unless ended.
  void expectList(const std::function<void(K_VORBES_LIST&, gui::ListView&)>& action) {
    driver.expectDialog(Symbol("K_VORBES_LIST"), [action](gui::DialogWindow& w) {
      auto& list = static_cast<K_VORBES_LIST&>(w);
      action(list, *static_cast<gui::ListView*>(list.control("ARTLISTVIEW")));
      if (!list.ended()) list.close();
    });
  }
  static void click(K_VORBES& d, const char* button) { d.buttonClick(*d.control(button)); }
  static bool okEnabled(K_VORBES_LIST& list) { return list.control("OKPB")->isEnabled(); }
  static std::string shownKind(K_VORBES& d, const char* button) {
    return d.control(button)->caption();
  }
};

// Every kind button offers its rows with their texts, the list's caption, the current code
// selected with OK enabled, so Enter hands the code back unchanged; the focus then goes to the
// field's value edit.
TEST_F(KVorbesTest, KindButtonsOfferTheirCodesAndKeepTheCurrentOneOnEnter) {
  struct Case {
    const char* button;
    const char* key;
    int firstText;  // the text of code 0; codes 1 and 2 follow
    bool withPrevious;
    int caption;
    const char* focus;
  };
  const Case cases[] = {
      {"QRGPB", "QRG", 2470, false, 2473, "K_VORBES_WERT_QRG_VAR"},
      {"MODEPB", "MODE", 2470, false, 2474, "K_VORBES_WERT_MODE_VAR"},
      {"POWERPB", "POWER", 2470, false, 2475, "K_VORBES_WERT_PWR_VAR"},
      {"ERPTPB", "ERPT", 2470, false, 2476, "K_VORBES_WERT_ERPT_VAR"},
      {"GRPTPB", "GRPT", 2470, false, 2477, "K_VORBES_WERT_GRPT_VAR"},
      {"EQSLPB", "EQSL", 2466, false, 2478, "K_VORBES_WERT_EQSL_VAR"},
      {"GQSLPB", "GQSL", 2466, false, 2479, "K_VORBES_WERT_GQSL_VAR"},
      {"SPEZIALPB", "SPEZ", 2470, true, 2482, "K_VORBES_WERT_SPEZ_VAR"},
      {"REMPB", "REM", 2470, true, 2483, "K_VORBES_WERT_BEM_VAR"},
      {"AZEITPB", "AZEIT", 2470, false, 2484, "K_VORBES_WERT_AZEIT_VAR"},
      {"EZEITPB", "EZEIT", 2470, false, 2485, "K_VORBES_WERT_EZEIT_VAR"},
      {"SATNAMEPB", "SATNAME", 2470, false, 2486, "K_VORBES_WERT_SATNAME_VAR"},
      {"SATMODEPB", "SATMODE", 2470, false, 2487, "K_VORBES_WERT_SATMODE_VAR"},
  };
  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_SQRG = 2;
  def.DEF_SEQ = 1;
  def.DEF_SBEM = 3;
  withDialog([&](K_VORBES& d) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.button);
      const std::string current = d.pendingKind(c.key);
      EXPECT_EQ(shownKind(d, c.button), current);
      expectList([&](K_VORBES_LIST& list, gui::ListView& rows) {
        EXPECT_EQ(list.caption(), lang::text(c.caption));
        ASSERT_EQ(rows.rowCount(), c.withPrevious ? 4 : 3);
        for (int code = 0; code < rows.rowCount(); ++code) {
          EXPECT_EQ(rows.text(code, kCode), std::to_string(code));
          EXPECT_EQ(rows.text(code, kText), lang::text(code == 3 ? 2469 : c.firstText + code));
        }
        EXPECT_EQ(rows.text(rows.selectedRow(), kCode), current);
        EXPECT_TRUE(okEnabled(list));
        EXPECT_EQ(gui::focusWindow(), &rows);
        ASSERT_TRUE(driver.pressKey(gui::VK_RETURN));
        EXPECT_TRUE(list.ended());
      });
      click(d, c.button);
      EXPECT_EQ(d.pendingKind(c.key), current);
      EXPECT_EQ(shownKind(d, c.button), current);
      EXPECT_EQ(gui::focusWindow(), d.control(c.focus));
    }
    EXPECT_EQ(d.pendingKind("QRG"), "2");
    EXPECT_EQ(d.pendingKind("EQSL"), "1");
    EXPECT_EQ(d.pendingKind("REM"), "3");
  });
  EXPECT_TRUE(driver.expectationsMet());
}

// A code the list does not offer (7 from a hand-edited file): no row, OK grey until a key; OK
// without a row keeps the kind, the list's close box too; an unchanged 7 is saved back as 7.
TEST_F(KVorbesTest, AnUnofferedCodeSelectsNoRowAndIsKeptUnlessARowIsTaken) {
  folder.write("VelCfg/Standard.cfg",
               folder.read("VelCfg/Standard.cfg") +
                   "[velmar_config_field_defaults]\nqrg_default=7\nmode_default=7\n");
  activate("Standard");
  withDialog([&](K_VORBES& d) {
    EXPECT_EQ(shownKind(d, "QRGPB"), "7");
    expectList([&](K_VORBES_LIST& list, gui::ListView& rows) {
      EXPECT_EQ(rows.selectedRow(), -1);
      EXPECT_FALSE(okEnabled(list));
    });
    click(d, "QRGPB");  // closed by its close box
    EXPECT_EQ(d.pendingKind("QRG"), "7");
    expectList([&](K_VORBES_LIST& list, gui::ListView& rows) {
      ASSERT_TRUE(driver.pressKey(gui::VK_F1 + 4));  // a key that moves nothing
      EXPECT_TRUE(okEnabled(list));
      EXPECT_EQ(rows.selectedRow(), -1);
      list.buttonClick(*list.control("OKPB"));
      EXPECT_TRUE(list.ended());
    });
    click(d, "QRGPB");
    EXPECT_EQ(d.pendingKind("QRG"), "7");
    EXPECT_EQ(shownKind(d, "QRGPB"), "7");
    expectList([&](K_VORBES_LIST& list, gui::ListView& rows) {
      ASSERT_TRUE(driver.pressKey(gui::VK_DOWN));
      EXPECT_EQ(rows.selectedRow(), 0);
      ASSERT_TRUE(driver.pressKey(gui::VK_DOWN));
      ASSERT_TRUE(driver.pressKey(gui::VK_RETURN));
      EXPECT_TRUE(list.ended());
    });
    click(d, "MODEPB");
    EXPECT_EQ(shownKind(d, "MODEPB"), "1");
    click(d, "K_VORBES_SAVE_PB");
    EXPECT_TRUE(d.ended());
  });
  EXPECT_EQ(settings::definitions().DEF_SQRG, 7);
  EXPECT_EQ(settings::definitions().DEF_SMOD, 1);
  const std::string saved = readBack("velmar_config_field_defaults");
  EXPECT_NE(saved.find("qrg_default=7,"), std::string::npos) << saved;
  EXPECT_NE(saved.find("mode_default=1,"), std::string::npos) << saved;
}

// Choices of several list visits and typed values are all discarded by closing the dialog.
TEST_F(KVorbesTest, ClosingTheDialogDiscardsEveryChoice) {
  const settings::VEL_DEFINITIONS before = settings::definitions();
  const std::string file = folder.read("VelCfg/Standard.cfg");
  withDialog([&](K_VORBES& d) {
    for (const char* button : {"QRGPB", "SPEZIALPB"}) {
      expectList([&](K_VORBES_LIST& list, gui::ListView& rows) {
        rows.selectRow(rows.rowCount() - 1);
        list.buttonClick(*list.control("OKPB"));
      });
      click(d, button);
    }
    EXPECT_EQ(d.pendingKind("QRG"), "2");
    EXPECT_EQ(d.pendingKind("SPEZ"), "3");
    static_cast<gui::Edit*>(d.control("K_VORBES_WERT_QRG_VAR"))->setText("14.205");
  });
  EXPECT_EQ(settings::definitions().DEF_SQRG, before.DEF_SQRG);
  EXPECT_EQ(settings::definitions().DEF_SSP, before.DEF_SSP);
  EXPECT_EQ(settings::definitions().DEF_VQRG, before.DEF_VQRG);
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), file);
}

// The save writes the 29 keys in their order, values upper-cased except the special field, the
// remarks and both satellite values; a kind of the received report governs both its values.
TEST_F(KVorbesTest, SaveWritesTheTwentyNineKeysInOrder) {
  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_SQRG = 1;
  def.DEF_VQRG = settings::padded("14.200", 16);
  def.DEF_VSAT = "AO-7";
  def.DEF_VSATMODE = "ab";
  def.DEF_VRIG = "A   ";
  withDialog([&](K_VORBES& d) {
    auto type = [&](const char* edit, const char* text) {
      static_cast<gui::Edit*>(d.control(edit))->setText(text);
    };
    type("K_VORBES_WERT_MODE_VAR", "ssb");
    type("K_VORBES_WERT_ERPT_VAR", "59");
    type("K_VORBES_WERT_ERPTCW_VAR", "599");
    type("K_VORBES_WERT_EQSL_VAR", "y");
    type("K_VORBES_WERT_AZEIT_VAR", "12:00");
    type("K_VORBES_WERT_PWR_VAR", "100");
    type("K_VORBES_WERT_SPEZ_VAR", "dok G22");
    type("K_VORBES_WERT_BEM_VAR", "Tnx fer QSO");
    expectList([&](K_VORBES_LIST& list, gui::ListView& rows) {
      rows.selectRow(3);
      list.buttonClick(*list.control("OKPB"));
    });
    click(d, "REMPB");
    expectList([&](K_VORBES_LIST& list, gui::ListView& rows) {
      rows.selectRow(2);
      list.buttonClick(*list.control("OKPB"));
    });
    click(d, "ERPTPB");
    click(d, "K_VORBES_SAVE_PB");
  });
  EXPECT_EQ(readBack("velmar_config_field_defaults"),
            "qrg_default=1,qrg_value=14.200,mode_default=0,mode_value=SSB,remarks_default=3,"
            "remarks_value=Tnx fer QSO,rrprt_default=2,rrprt_value=59,rrprt_cw_value=599,"
            "srprt_default=0,srprt_value=,srprt_cw_value=,rqsl_default=0,rqsl_value=Y,"
            "sqsl_default=0,sqsl_value=,pwr_default=0,pwr_value=100,stime_default=0,"
            "stime_value=12:00,etime_default=0,etime_value=:,special_default=0,"
            "special_value=dok G22,satellite_default=0,satellite_value=AO-7,"
            "satellitemode_default=0,satellitemode_value=AB,rig_value=A");
  EXPECT_EQ(def.DEF_SBEM, 3);
  EXPECT_EQ(def.DEF_SERP, 2);
  EXPECT_EQ(xbase::TRIM(def.DEF_VBEM), "Tnx fer QSO");
  EXPECT_EQ(def.DEF_VBEM.size(), 50u);
}

// The configuration file cannot be written: each dialog of the entry defaults names it and the
// reason, stays open and keeps what was chosen; the settings stay as they were.
TEST_F(KVorbesTest, AWriteFailureKeepsEachDialogOpen) {
  struct Case {
    const char* event;
    const char* dialog;
    const char* save;
  };
  const Case cases[] = {{"_K_VORBES", "K_VORBES", "K_VORBES_SAVE_PB"},
                        {"_K_VOREIN", "K_VOREIN", "K_VOREIN_PB"},
                        {"_K_FELDER", "K_FIELDS", "PBOK"},
                        {"_K_COPY_PREV_FIELDS", "K_COPY_PREV_QSO", "SAVE_PB"}};
  std::filesystem::remove(folder / "VelCfg/Standard.cfg");
  std::filesystem::create_directory(folder / "VelCfg/Standard.cfg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    const settings::VEL_DEFINITIONS before = settings::definitions();
    const xbase::Value order = framework::GETGLOBAL(Symbol("AQSOINFIELDS"));
    driver.expectDialog(Symbol(c.dialog), [&](gui::DialogWindow& w) {
      auto& d = static_cast<gui::DataDialog&>(w);
      auto* box = dynamic_cast<gui::CheckBox*>(d.layout().control(Symbol("K_DXCC_SEARCH")));
      if (box) box->setValue(xbase::Value(!before.DEF_SDXC));
      driver.expectMessageBox(BoxMatch{"", "Standard.cfg"});
      d.buttonClick(*d.layout().control(Symbol(c.save)));
      EXPECT_FALSE(d.ended());
      if (box) {
        EXPECT_EQ(box->checked(), !before.DEF_SDXC);
      }
      d.close();
    });
    ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol(c.event)));
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(settings::definitions().DEF_SDXC, before.DEF_SDXC);
    EXPECT_EQ(framework::GETGLOBAL(Symbol("AQSOINFIELDS")), order);
  }
}

}  // namespace
}  // namespace config
