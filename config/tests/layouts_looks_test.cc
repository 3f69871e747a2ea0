// Every control of the six layouts of colours, background, contest, QSL criteria, various
// switches and grid edit mode against its row of the dialogs' design; which of them carry the
// program icon and move on with Enter.
#include <gtest/gtest.h>

#include "config/k_browsereditmode_vo.h"
#include "config/k_contest_vo.h"
#include "config/k_fieldcolor_vo.h"
#include "config/k_qsl_criteria_vo.h"
#include "config/k_shellbg_vo.h"
#include "config/k_various_vo.h"
#include "config/tests/layout_check.h"

namespace config {
namespace {

using testing::checkLayout;
using testing::Row;

// clang-format off
const Row kColourRows[] = {
    {100, "GROUPBOX1", "GROUPBOX", "", {6, 0, 214, 49}, "", 0, true, ""},
    {101, "KFCSELTXT", "VXFIXEDTEXT", "Selektiert", {13, 12, 133, 12}, "", 0, true, ""},
    {102, "KFCNOTSELTXT", "VXFIXEDTEXT", "Nicht selektiert", {13, 30, 133, 13}, "", 0, true, ""},
    {103, "KFCCLOCKTXT", "VXFIXEDTEXT", "10:11:12", {13, 104, 133, 12}, "", 0, true, ""},
    {104, "KFCSELPB", "PUSHBUTTON", "&Farbe", {153, 12, 60, 12}, "", 0, true, ""},
    {105, "KFCNOTSELPB", "PUSHBUTTON", "F&arbe", {153, 30, 60, 13}, "", 0, true, ""},
    {106, "GROUPBOX3", "GROUPBOX", "New Callsign color", {6, 55, 214, 31}, "", 0, true, ""},
    {107, "KFCNEWCALLTXT", "VXFIXEDTEXT", "DL1ABC", {13, 67, 133, 13}, "", 0, true, ""},
    {108, "KFCCLOCKPB", "PUSHBUTTON", "Farb&e", {153, 104, 60, 12}, "", 0, true, "Color for logging clock"},
    {109, "GROUPBOX2", "GROUPBOX", "Logging Clock", {6, 92, 214, 31}, "", 0, true, ""},
    {110, "KFCNEWCALLPB", "PUSHBUTTON", "Far&be", {153, 67, 60, 13}, "", 0, true, "Color for new Callsign"},
    {111, "KFCSAVEPB", "PUSHBUTTON", "&OK", {153, 129, 60, 12}, "", 0, true, ""},
};
const Row kBackgroundRows[] = {
    {100, "RBGROUPBACKGROUND", "RADIOBUTTONGROUP", "Hintergrund", {6, 6, 154, 98}, "", 0, true, ""},
    {101, "RB_GRAY", "RADIOBUTTON", "Gray", {13, 18, 140, 12}, "", 0, true, ""},
    {102, "RB_GRADIENT", "RADIOBUTTON", "Gradient", {13, 36, 140, 13}, "", 0, true, ""},
    {103, "RB_BITMAP", "RADIOBUTTON", "Eigene Bitmap", {13, 55, 140, 12}, "", 0, true, ""},
    {104, "FIXEDTEXTBITMAP", "FIXEDTEXT", "Dateiname", {26, 73, 127, 13}, "", 0, true, ""},
    {105, "SLE_BITMAP", "SINGLELINEEDIT", "", {26, 86, 127, 12}, "", 0, false, ""},
    {106, "K_SHELLBGPBOK", "PUSHBUTTON", "&OK", {113, 110, 47, 13}, "", 0, true, "Save values"},
};
const Row kContestRows[] = {
    {100, "CONTST_FASTINPUTCB", "CHECKBOX", "Fast Input Mode", {13, 12, 200, 12}, "", 0, true, "Fast Input for Contests"},
    {101, "CONTST_DBLQSOCB", "CHECKBOX", "Doppel QSOs", {13, 24, 200, 12}, "", 0, true, "Avoid double QSOs"},
    {102, "CONTST_QSONOCB", "CHECKBOX", "QSO Nummer", {13, 36, 200, 13}, "", 0, true, "Consecutive QSO No"},
    {103, "CONTST_FELDERCB", "CHECKBOX", "QSO Felder", {13, 49, 200, 12}, "", 0, true, "Contest mode for input fields"},
    {104, "CONTST_AUTOCALCCB", "CHECKBOX", "Auto Calc", {13, 61, 200, 12}, "", 0, true, "re-calculate points automatically"},
    {105, "CONTST_POINTSCB", "COMBOBOX", "", {13, 98, 113, 49}, "", 0, true, "Contest points calculation"},
    {106, "CONTSTOKPB", "PUSHBUTTON", "&OK", {146, 134, 74, 19}, "", 0, true, "Save selections"},
    {107, "GROUPBOX1", "GROUPBOX", "Punkte", {6, 86, 127, 67}, "", 0, true, ""},
    {108, "GROUPBOX2", "GROUPBOX", "", {6, 0, 214, 80}, "", 0, true, ""},
};
const Row kQslRows[] = {
    {100, "K_QSL_CRITERIA_CONF_GRP", "GROUPBOX", "Sent/receive QSL on", {6, 6, 167, 154}, "", 0, true, ""},
    {101, "K_QSL_CRITERIA_MODE", "CHECKBOX", "Mode", {13, 18, 67, 12}, "", 0, true, "New QSL Cards on Mode"},
    {102, "K_QSL_CRITERIA_DOK", "CHECKBOX", "DOK/OK", {13, 30, 67, 13}, "", 0, true, "New QSL Cards on DKO/OK"},
    {103, "K_QSL_CRITERIA_IOTA", "CHECKBOX", "IOTA", {13, 43, 67, 12}, "", 0, true, "New QSL Cards on IOTA"},
    {104, "K_QSL_CRITERIA_LOCATOR", "CHECKBOX", "Locator", {13, 55, 67, 12}, "", 0, true, "New QSL Cards on Locator"},
    {105, "K_QSL_CRITERIA_USSTATE", "CHECKBOX", "US State", {13, 67, 67, 13}, "", 0, true, "New QSL Cards on US State"},
    {106, "K_QSL_CRITERIA_USCOUNTY", "CHECKBOX", "US County", {13, 80, 67, 12}, "", 0, true, "New QSL Cards on US County"},
    {107, "K_QSL_CRITERIA_AWARD1", "CHECKBOX", "Award1", {13, 92, 67, 12}, "", 0, true, "New QSL Cards on Award1"},
    {108, "K_QSL_CRITERIA_AWARD2", "CHECKBOX", "Award2", {13, 104, 67, 12}, "", 0, true, "New QSL Cards on Award2"},
    {109, "K_QSL_CRITERIA_AWARD3", "CHECKBOX", "Award3", {13, 116, 67, 13}, "", 0, true, "New QSL Cards on Award3"},
    {110, "K_QSL_CRITERIA_AWARD4", "CHECKBOX", "Award4", {13, 129, 67, 12}, "", 0, true, "New QSL Cards on Award4"},
    {111, "K_QSL_CRITERIA_AWARD5", "CHECKBOX", "Award5", {13, 141, 67, 12}, "", 0, true, "New QSL Cards on Award5"},
    {112, "K_QSL_CRITERIA_AWARD6", "CHECKBOX", "Award6", {100, 18, 66, 12}, "", 0, true, "New QSL Cards on Award6"},
    {113, "K_QSL_CRITERIA_AWARD7", "CHECKBOX", "Award7", {100, 30, 66, 13}, "", 0, true, "New QSL Cards on Award7"},
    {114, "K_QSL_CRITERIA_AWARD8", "CHECKBOX", "Award8", {100, 43, 66, 12}, "", 0, true, "New QSL Cards on Award8"},
    {115, "K_QSL_CRITERIA_AWARD9", "CHECKBOX", "Award9", {100, 55, 66, 12}, "", 0, true, "New QSL Cards on Award9"},
    {116, "K_QSL_CRITERIA_AWARD10", "CHECKBOX", "Award10", {100, 67, 66, 13}, "", 0, true, "New QSL Cards on Award10"},
    {117, "K_QSL_CRITERIA_AWARD11", "CHECKBOX", "Award11", {100, 80, 66, 12}, "", 0, true, "New QSL Cards on Award11"},
    {118, "K_QSL_CRITERIA_AWARD12", "CHECKBOX", "Award12", {100, 92, 66, 12}, "", 0, true, "New QSL Cards on Award12"},
    {119, "K_QSL_CRITERIA_AWARD13", "CHECKBOX", "Award13", {100, 104, 66, 12}, "", 0, true, "New QSL Cards on Award13"},
    {120, "K_QSL_CRITERIA_AWARD14", "CHECKBOX", "Award14", {100, 116, 66, 13}, "", 0, true, "New QSL Cards on Award14"},
    {121, "K_QSL_CRITERIA_AWARD15", "CHECKBOX", "Award15", {100, 129, 66, 12}, "", 0, true, "New QSL Cards on Award15"},
    {122, "K_QSL_CRITERIA_PB", "PUSHBUTTON", "Speichern", {106, 166, 67, 12}, "", 0, true, "Save selections"},
};
const Row kVariousRows[] = {
    {100, "K_SEARCH_VARIOUS_GRP", "GROUPBOX", "Various", {6, 6, 214, 141}, "", 0, true, ""},
    {101, "K_VOREIN_DT", "CHECKBOX", "AZeit", {13, 18, 200, 12}, "", 0, true, "Update begin time if date is entered"},
    {102, "K_VOREIN_PREVQSO", "CHECKBOX", "PrevQSO", {13, 30, 200, 13}, "", 0, true, "Show previous QSOs depending on DXCC"},
    {103, "K_VOREIN_ENDTIME_AUTO_CB", "CHECKBOX", "End time auto", {13, 43, 200, 12}, "", 0, true, "Update end time automatically"},
    {104, "K_VOREIN_TX_ANT_SEL_CB", "CHECKBOX", "Use Transceiver/Antenna", {13, 55, 200, 12}, "", 0, true, "Use Transceiver/Antenna instead of station"},
    {105, "K_RIG_SEARCH", "CHECKBOX", "Station", {13, 67, 200, 13}, "", 0, true, "Select RIG according to QRG"},
    {106, "K_RIG_SEARCH_TON", "CHECKBOX", "Tone if no station", {25, 80, 188, 12}, "", 0, true, "Tone if no station found"},
    {107, "K_RIG_SELECTIVE", "CHECKBOX", "RIG / HomeQTH", {13, 92, 200, 12}, "", 0, true, "RIG selection depending on HomeQth"},
    {108, "K_VOREIN_VELDDE", "CHECKBOX", "VelDDE", {13, 104, 200, 12}, "", 0, true, "Start Velmar DDE data server"},
    {109, "K_VOREIN_XPSTYLE", "CHECKBOX", "XPStyle", {13, 116, 200, 13}, "", 0, true, "Enable Windows XP visual themes"},
    {110, "K_VOREIN_SAVE_UPPER", "CHECKBOX", "SaveUpper", {13, 129, 200, 12}, "", 0, true, "Save QSO data in upper case"},
    {111, "COPYQSOFIELDSRBG", "RADIOBUTTONGROUP", "Copy Fields from previous QSOs", {6, 153, 214, 31}, "", 0, true, ""},
    {112, "COPYQSOFIELDSALLRB", "RADIOBUTTON", "All Fields", {13, 166, 53, 11}, "", 0, true, "Copy all fields from previous QSOs"},
    {113, "COPYQSOFIELDSCONFIGUREDRB", "RADIOBUTTON", "Configured Fields", {73, 166, 80, 11}, "", 0, true, "Copy configured fields from previous QSOs"},
    {114, "COPYQSOFIELDSNONERB", "RADIOBUTTON", "None", {160, 166, 53, 11}, "", 0, true, "Do not copy fields from previous QSOs"},
    {115, "K_VARIOUS_PB", "PUSHBUTTON", "Speichern", {153, 190, 67, 13}, "", 0, true, "Save selections"},
};
const Row kGridEditRows[] = {
    {100, "EDITMODERBG", "RADIOBUTTONGROUP", "Edit Mode", {6, 6, 100, 55}, "", 0, true, ""},
    {101, "ENTERKEYRB", "RADIOBUTTON", "By Enter key", {13, 18, 87, 12}, "", 0, true, "Switch to edit by pressing Enter Key"},
    {102, "ANYKEYRB", "RADIOBUTTON", "By any key", {13, 30, 80, 13}, "", 0, true, "Switch to edit by pressing any Key"},
    {103, "SELECTIONMODERBG", "RADIOBUTTONGROUP", "Selection Mode", {113, 6, 100, 55}, "", 0, true, ""},
    {104, "SELECTALLRB", "RADIOBUTTON", "Select all", {120, 18, 86, 12}, "", 0, true, "Select all in edit mode"},
    {105, "BEGINNRB", "RADIOBUTTON", "Cursor at the beginning", {120, 30, 86, 13}, "", 0, true, "Put cursor leftmost in edit mode"},
    {106, "ENDRB", "RADIOBUTTON", "Cursor at the end", {120, 43, 86, 12}, "", 0, true, "Put cursor rightmost in edit mode"},
    {107, "OKPB", "PUSHBUTTON", "&OK", {166, 67, 47, 13}, "", 0, true, "Save Browser defaults"},
};
// clang-format on

TEST(LookLayouts, TheFieldColours) {
  checkLayout("K_FIELDCOLOR_VO", kColourRows, {225, 146}, "Farben Felder");
}

TEST(LookLayouts, TheShellBackground) {
  checkLayout("K_SHELLBG_VO", kBackgroundRows, {165, 128}, "Hintergrundfarbe");
}

TEST(LookLayouts, TheContest) {
  checkLayout("K_CONTEST_VO", kContestRows, {225, 159}, "Contest");
}

TEST(LookLayouts, TheQslCriteria) {
  checkLayout("K_QSL_CRITERIA_VO", kQslRows, {179, 183}, "QSL Kriterien");
}

TEST(LookLayouts, TheVariousSwitches) {
  checkLayout("K_VARIOUS_VO", kVariousRows, {226, 208}, "Verschiedene Voreinstellungen");
}

TEST(LookLayouts, TheGridEditMode) {
  checkLayout<K_BROWSEREDITMODE_VO>("K_BROWSEREDITMODE_VO", kGridEditRows, {216, 85},
                                    "Browser Edit Mode");
}

// The grid edit mode is a plain dialog window without icon; the others are data dialogs, the QSL
// criteria and the various switches moving on with Enter.
TEST(LookLayouts, KindIconAndFormKeys) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerConfigClasses();
  struct Case {
    const char* className;
    bool enterMoves;
  };
  const Case dataDialogs[] = {{"K_FIELDCOLOR", false},
                              {"K_SHELLBG", false},
                              {"K_CONTEST", false},
                              {"K_QSL_CRITERIA", true},
                              {"K_VARIOUS", true}};
  auto owner = gui::create<gui::Window>(nullptr);
  for (const Case& c : dataDialogs) {
    SCOPED_TRACE(c.className);
    const xbase::Value made =
        xbase::createInstance(xbase::Symbol(c.className), {xbase::Value::checked(*owner)});
    auto* dialog = made.isObject() ? dynamic_cast<gui::DataDialog*>(made.asObject()) : nullptr;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->formKeys() == gui::Window::FormKeys::kEnter, c.enterMoves);
    dialog->destroy();
  }
  const xbase::Value made =
      xbase::createInstance(xbase::Symbol("K_BROWSEREDITMODE"), {xbase::Value::checked(*owner)});
  gui::Window* grid = made.isObject() ? dynamic_cast<gui::Window*>(made.asObject()) : nullptr;
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(dynamic_cast<gui::DataDialog*>(grid), nullptr);
  EXPECT_NE(dynamic_cast<gui::DialogWindow*>(grid), nullptr);
  EXPECT_TRUE(grid->icon().empty());
  grid->destroy();
}

}  // namespace
}  // namespace config
