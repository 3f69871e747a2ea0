// The callbook and QSL-manager settings layouts against the dialogs' design, row by row: creation
// order, name, kind, caption, position and size, tooltip, help context,
// picture and text limit, and the values of the radio groups. Headless, without language texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "config/config_classes.h"
#include "platform/gui/buttons.h"
#include "platform/gui/data_dialog.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "shell/app.h"

namespace config {
namespace {

using xbase::Symbol;

struct LookupRow {
  int id;
  const char* name;
  const char* kind;
  const char* caption;  // for an edit: its picture
  gui::Rect dlu;
  const char* tooltip;
  const char* help;
};

// clang-format off
const LookupRow kCallbookRows[] = {
    {100, "K_CD_TEXT", "GROUPBOX", "Callbook", {6, 6, 354, 197}, "", ""},
    {101, "K_CD_CB_GB", "GROUPBOX", "Callbook Typ", {13, 18, 340, 80}, "", ""},
    {102, "K_CD_NONE_CB", "CHECKBOX", "Kein Callbook", {20, 30, 106, 13}, "No Callbook used", ""},
    {103, "K_CD_RACB_CB", "CHECKBOX", "Radio Amateur Callbook", {20, 43, 106, 12}, "Use Radio Amateur Callbook CD", ""},
    {104, "K_CD_PATH_VAR", "SLEBACKGROUND", "", {126, 43, 134, 12}, "Path to Call Book CD", "Callbook CD Laufwerk"},
    {105, "K_CD_PATH_PB", "PUSHBUTTON", "&Durchsuchen...", {266, 43, 80, 12}, "", ""},
    {106, "K_CD_HAMCALL_CB", "CHECKBOX", "Hamcall CD", {20, 55, 106, 12}, "Use Buckmaster Hammcall CD", ""},
    {107, "K_CD1_PATH_VAR", "SLEBACKGROUND", "", {126, 55, 134, 12}, "Path to Call Book CD", "HamCall CD Laufwerk"},
    {108, "K_CD1_PATH_PB", "PUSHBUTTON", "D&urchsuchen...", {266, 55, 80, 12}, "", ""},
    {109, "K_CD_QRZ_CB", "CHECKBOX", "Internet: QRZ", {20, 67, 106, 13}, "Use the online callbook QRZ", ""},
    {110, "K_MGR_PROXY_TXT", "VXFIXEDTEXT", "Proxy:", {126, 67, 27, 13}, "", ""},
    {111, "K_CD_PROXY_VAR", "SLEBACKGROUND", "", {153, 67, 107, 13}, "Proxy name", "Callbook Proxy"},
    {112, "K_CD_PORT_TXT", "VXFIXEDTEXT", "Port (80):", {266, 67, 54, 13}, "", ""},
    {113, "K_CD_PORT_VAR", "SLEBACKGROUND", "", {320, 67, 26, 13}, "Proxy port", "Callbook Proxy"},
    {114, "K_CD_QRZXML_CB", "CHECKBOX", "QRZ XML access", {33, 80, 87, 12}, "Access the XML data of the online callbook QRZ", ""},
    {115, "K_MGR_QRZID_TXT", "VXFIXEDTEXT", "QRZ ID:", {120, 80, 33, 12}, "", ""},
    {116, "K_CD_QRZID_VAR", "SLEBACKGROUND", "", {153, 80, 80, 12}, "User id at the online callbook QRZ", "QRZ ID"},
    {117, "K_MGR_QRZID_TXT1", "VXFIXEDTEXT", "Password:", {233, 80, 40, 12}, "", ""},
    {118, "K_CD_QRZPW_VAR", "SLEBACKGROUND", "", {273, 80, 73, 12}, "Password at the online callbook QRZ", "QRZ PASSWORD"},
    {119, "K_CD_ORDER_GB", "GROUPBOX", "Callbook Suchfolge", {13, 104, 127, 92}, "", ""},
    {120, "LVCALLBOOK", "LISTVIEW", "", {20, 116, 113, 56}, "Callbook search order", ""},
    {121, "PBUP", "PUSHBUTTON", "&Up", {20, 178, 33, 12}, "", ""},
    {122, "PBDOWN", "PUSHBUTTON", "&Down", {100, 178, 33, 12}, "", ""},
    {123, "K_CD_FELDER", "GROUPBOX", "Übernahme Felder", {146, 104, 94, 92}, "", "k_cd_felder"},
    {124, "K_CD_NAME", "CHECKBOX", "Name", {153, 116, 80, 12}, "copy Name from CD", ""},
    {125, "K_CD_QTH", "CHECKBOX", "QTH", {153, 135, 80, 11}, "copy QTH from CD", ""},
    {126, "K_CD_LOC", "CHECKBOX", "Locator", {153, 153, 80, 11}, "copy Locator from CD", ""},
    {127, "K_CD_SPEZ", "CHECKBOX", "US State", {153, 172, 80, 11}, "copy US State/County from CD", ""},
    {129, "K_CD_FLD_ALL_PB", "RADIOBUTTON", "alle", {253, 116, 93, 12}, "copy all fields", "Felder von CD"},
    {130, "K_CD_FLD_SEL_PB", "RADIOBUTTON", "ergänzen", {253, 129, 93, 11}, "copy fields not yet filled", "Felder von CD"},
    {132, "K_CD_UN_AUTO_PB", "RADIOBUTTON", "automatisch", {253, 166, 67, 11}, "copy values from CD automatically", "Übernahme von CD"},
    {133, "K_CD_UN_MANU_PB", "RADIOBUTTON", "manuell", {253, 178, 67, 11}, "copy values from CD manuallly", "Übernahme von CD"},
    {134, "K_CD_QSL_SAVE", "PUSHBUTTON", "&Speichern", {293, 209, 67, 12}, "save selections", "k_cd_qsl_save"},
    {128, "K_CD_FLD", "RADIOBUTTONGROUP", "Felder", {246, 104, 107, 43}, "", "k_cd_fld"},
    {131, "K_CD_UN", "RADIOBUTTONGROUP", "Übernahme", {246, 153, 107, 43}, "", "k_cd_un"},
};
const LookupRow kManagerRows[] = {
    {100, "K_QSL_TEXT", "GROUPBOX", "QSL-Mgr", {6, 6, 353, 135}, "", ""},
    {102, "K_MGRNONE_INST", "RADIOBUTTON", "None", {20, 30, 60, 12}, "No QSL Manager", ""},
    {103, "K_MGRTESSEL_INST", "RADIOBUTTON", "Tessel Manager install", {86, 30, 127, 12}, "Tessel WINQSL Manager", ""},
    {104, "K_MGRKORRIN_INST", "RADIOBUTTON", "Korrin Manager install", {220, 30, 126, 12}, "Korrin QSL Manager", ""},
    {105, "MGRPATHGB", "GROUPBOX", "Mgr Path", {13, 55, 340, 31}, "", ""},
    {106, "K_MGR_PATH_VAR", "SLEBACKGROUND", "", {20, 67, 260, 13}, "Path to Tessel WINQSL Manager", "QSL-Manager Pfad"},
    {107, "K_MGR_PATH_PB", "PUSHBUTTON", "Durch&suchen...", {286, 67, 60, 13}, "", ""},
    {109, "K_QSL_UN_AUTO_PB", "RADIOBUTTON", "automatisch", {20, 104, 153, 11}, "copy values automatically", "QSL-Manager Übernahme"},
    {110, "K_QSL_UN_MANU_PB", "RADIOBUTTON", "manuell", {20, 116, 153, 12}, "copy values manuallly", "QSL-Manager Übernahme"},
    {112, "K_QSL_DB_PB", "RADIOBUTTON", "Tessel", {193, 104, 153, 11}, "Use Tessel/Korrin Database", "QSL-Manager Datenbank"},
    {113, "K_QSL_DB_CD_PB", "RADIOBUTTON", "Callbook", {193, 116, 153, 12}, "Use QSL MGR data from CD", "QSL-Manager Datenbank Callbook"},
    {114, "K_QSLMGR_SAVE", "PUSHBUTTON", "&Speichern", {293, 147, 67, 13}, "save selections", "k_qslmgr_save"},
    {101, "K_QSL_DB_GB", "RADIOBUTTONGROUP", "Database", {13, 18, 340, 31}, "", "k_qsl_db_gb"},
    {108, "K_QSL_UN", "RADIOBUTTONGROUP", "Übernahme", {13, 92, 167, 43}, "", "k_qsl_un"},
    {111, "K_QSL_DB", "RADIOBUTTONGROUP", "Database", {186, 92, 167, 43}, "", "k_qsl_db"},
};
// clang-format on

struct LookupGroupValues {
  const char* group;
  std::vector<std::pair<const char*, const char*>> buttons;  // (button, value)
};

void checkDialog(const char* className, std::span<const LookupRow> rows, gui::Size dlu,
                 const char* caption, const std::vector<LookupGroupValues>& groups) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerConfigClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  const xbase::Value made =
      xbase::createInstance(Symbol(className), {xbase::Value::checked(*owner)});
  auto* dialog = made.isObject() ? dynamic_cast<gui::DataDialog*>(made.asObject()) : nullptr;
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isModal());
  EXPECT_EQ(dialog->layout().designSize(), gui::dluToPixels(dlu));
  EXPECT_EQ(dialog->caption(), caption);
  const auto& entries = dialog->layout().entries();
  ASSERT_EQ(entries.size(), rows.size());
  // The layout builder makes every control in id order; the groups get their buttons and values
  // once the whole layout, Save included, stands.
  std::vector<LookupRow> byId(rows.begin(), rows.end());
  std::stable_sort(byId.begin(), byId.end(),
                   [](const LookupRow& a, const LookupRow& b) { return a.id < b.id; });
  for (std::size_t n = 0; n < byId.size(); ++n) {
    const LookupRow& r = byId[n];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(entries[n].id, r.id) << "creation order";
    EXPECT_EQ(entries[n].name, Symbol(r.name));
    EXPECT_EQ(entries[n].className, Symbol(r.kind));
    EXPECT_EQ(entries[n].design, gui::dluToPixels(r.dlu));
    EXPECT_EQ(entries[n].tooltip, r.tooltip);
    EXPECT_EQ(entries[n].helpContext, r.help);
    gui::Window* c = dialog->layout().control(r.id);
    ASSERT_NE(c, nullptr);
    if (auto* edit = dynamic_cast<gui::Edit*>(c)) {
      EXPECT_EQ(edit->picture(), r.caption);
      EXPECT_EQ(edit->textLimit(), 200);
    } else {
      EXPECT_EQ(c->caption(), r.caption);
    }
  }
  for (const LookupGroupValues& g : groups) {
    auto* group = dynamic_cast<gui::RadioButtonGroup*>(dialog->layout().control(Symbol(g.group)));
    ASSERT_NE(group, nullptr) << g.group;
    for (auto [button, value] : g.buttons) {
      static_cast<gui::RadioButton*>(dialog->layout().control(Symbol(button)))->press();
      EXPECT_EQ(group->value(), xbase::Value(value)) << button;
    }
  }
  dialog->destroy();
}

TEST(LookupSettingsLayouts, TheCallbookSettings) {
  checkDialog("K_CALLBOOK", kCallbookRows, {365, 227}, "CD",
              {{"K_CD_FLD",
                {{"K_CD_FLD_ALL_PB", "k_cd_fld_all_pb"}, {"K_CD_FLD_SEL_PB", "k_cd_fld_sel_pb"}}},
               {"K_CD_UN",
                {{"K_CD_UN_AUTO_PB", "k_cd_un_auto_pb"}, {"K_CD_UN_MANU_PB", "k_cd_un_manu_pb"}}}});
}

TEST(LookupSettingsLayouts, TheQslManagerSettings) {
  checkDialog(
      "K_QSLMGR", kManagerRows, {365, 165}, "MGR",
      {{"K_QSL_DB_GB",
        {{"K_MGRNONE_INST", "0"}, {"K_MGRTESSEL_INST", "1"}, {"K_MGRKORRIN_INST", "2"}}},
       {"K_QSL_UN",
        {{"K_QSL_UN_AUTO_PB", "k_qsl_un_auto_pb"}, {"K_QSL_UN_MANU_PB", "k_qsl_un_manu_pb"}}},
       {"K_QSL_DB", {{"K_QSL_DB_PB", "k_qsl_db_pb"}, {"K_QSL_DB_CD_PB", "k_qsl_db_cd_pb"}}}});
}

}  // namespace
}  // namespace config
