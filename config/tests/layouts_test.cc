// Every control of the four layouts against its row of the dialogs' design: id and creation
// order, name, kind, text, position and size, picture, text limit, state and tooltip. Headless,
// without language texts, so the built-in texts show.
#include <gtest/gtest.h>

#include <span>

#include "config/config_classes.h"
#include "config/k_allg_list_vo.h"
#include "config/k_allg_vo.h"
#include "config/konfiguration_vo.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/layout.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "shell/app.h"

namespace config {
namespace {

using xbase::Symbol;

struct Row {
  int id;
  const char* name;
  const char* className;
  const char* text;
  gui::Rect dlu;
  const char* picture;
  int limit;
  bool enabled;
  const char* tooltip;
};

// clang-format off
const Row kKonfigurationRows[] = {
    {100, "KONFIGLISTBOX", "LISTBOX", "", {6, 6, 234, 154}, "", 0, true, ""},
    {101, "KONFIG_DEL_PB", "PUSHBUTTON", "&Delete", {6, 166, 54, 12}, "", 0, false, ""},
    {102, "KONFIG_COPY_PB", "PUSHBUTTON", "&Copy", {66, 166, 54, 12}, "", 0, false, ""},
    {103, "KONFIG_SEL_PB", "PUSHBUTTON", "&Select", {126, 166, 54, 12}, "", 0, true, ""},
    {104, "KONFIG_OK_PB", "PUSHBUTTON", "&OK", {186, 166, 54, 12}, "", 0, true, ""},
};
const Row kNewNameRows[] = {
    {100, "CFGNAMESLE", "SLEBACKGROUND", "", {6, 6, 214, 18}, "", 0, true, ""},
    {101, "SAVEPB", "PUSHBUTTON", "&Save", {166, 30, 54, 13}, "", 0, true, ""},
};
const Row kGeneralRows[] = {
    {100, "K_ALLG_ALLG", "GROUPBOX", "", {6, 0, 407, 178}, "", 0, true, ""},
    {101, "K_ALLG_CFGNR_TEXT", "VXFIXEDTEXT", "Konfig-Nr.", {13, 12, 180, 12}, "", 0, true, ""},
    {102, "K_ALLG_CFGNR_VAR", "SLEBACKGROUND", "", {200, 12, 26, 12}, "99", 2, true, "Number of configuration"},
    {103, "K_ALLG_CALL_TEXT", "VXFIXEDTEXT", "Rufzeichen", {13, 24, 180, 12}, "", 0, true, ""},
    {104, "K_ALLG_CALL_VAR", "SLEBACKGROUND", "", {200, 24, 100, 12}, "!!!!!!!!!!!!!!!", 15, true, "Callsign for log book"},
    {105, "K_ALLG_TD_TEXT", "VXFIXEDTEXT", "Zeitdifferenz", {13, 36, 180, 13}, "", 0, true, ""},
    {106, "K_ALLG_TD_VAR", "SLEBACKGROUND", "", {200, 36, 40, 13}, "###", 3, true, "Difference between local time and UTC"},
    {107, "K_ALLG_DAYLIGHT_TIME", "CHECKBOX", "Sommerzeit", {266, 36, 140, 13}, "", 0, true, "Use daylight saving time from Windows"},
    {108, "K_ALLG_DOK_TEXT", "VXFIXEDTEXT", "DOK", {13, 49, 180, 12}, "", 0, true, ""},
    {109, "K_ALLG_DOK_VAR", "SLEBACKGROUND", "", {200, 49, 66, 12}, "!!!!!!!!!!!!", 12, true, "Your DOK or Ortskenner"},
    {110, "K_ALLG_LOC_TEXT", "VXFIXEDTEXT", "Locator", {13, 61, 180, 12}, "", 0, true, ""},
    {111, "K_ALLG_LOC_VAR", "SLEBACKGROUND", "", {200, 61, 66, 12}, "!!!!!!", 6, true, "Your WW Locator"},
    {112, "K_ALLG_LO_TEXT", "VXFIXEDTEXT", "Länge", {13, 73, 180, 13}, "", 0, true, ""},
    {113, "K_ALLG_LO_VAR", "SLEBACKGROUND", "", {200, 73, 66, 13}, "!!!!!!!!!!!!!!!", 15, true, "Your geographical longitude (Format 9.500 or. 9:30:00)"},
    {114, "K_ALLG_LA_TEXT", "VXFIXEDTEXT", "Breite", {13, 86, 180, 12}, "", 0, true, ""},
    {115, "K_ALLG_LA_VAR", "SLEBACKGROUND", "", {200, 86, 66, 12}, "!!!!!!!!!!!!!!!", 15, true, "Your geogrphical latitude (Format 48.750 or 48:45:00)"},
    {116, "K_ALLG_NAME_TEXT", "VXFIXEDTEXT", "Name", {13, 98, 180, 12}, "", 0, true, ""},
    {117, "K_ALLG_NAME_VAR", "SLEBACKGROUND", "", {200, 98, 100, 12}, "!XXXXXXXXXXXXXX", 15, true, "Your first name"},
    {118, "K_ALLG_ORT_TEXT", "VXFIXEDTEXT", "ORT", {13, 110, 180, 13}, "", 0, true, ""},
    {119, "K_ALLG_ORT_VAR", "SLEBACKGROUND", "", {200, 110, 173, 13}, "!XXXXXXXXXXXXXXXXXXXXXXXX", 25, true, "Your own location"},
    {120, "K_ALLG_DXCC_TEXT", "VXFIXEDTEXT", "DXCC", {13, 123, 180, 12}, "", 0, true, ""},
    {121, "K_ALLG_DXCC_VAR", "SLEBACKGROUND", "", {200, 123, 66, 12}, "!!!!!", 5, true, "Your own DXCC"},
    {122, "K_ALLG_CN_TEXT", "VXFIXEDTEXT", "Continent", {13, 135, 180, 12}, "", 0, true, ""},
    {123, "K_ALLG_CN_CB", "COMBOBOX", "", {200, 135, 40, 68}, "", 0, true, "your own continent"},
    {124, "K_ALLG_LW_TEXT", "VXFIXEDTEXT", "LW", {13, 147, 100, 13}, "", 0, true, ""},
    {125, "K_ALLG_LW_VAR", "SLEBACKGROUND", "", {200, 147, 206, 13}, "", 200, true, "Drive and path for the log file"},
    {126, "K_ALLG_LOG_TEXT", "VXFIXEDTEXT", "Logfile", {13, 160, 100, 12}, "", 0, true, ""},
    {127, "K_ALLG_LOG_VAR", "SLEBACKGROUND", "", {200, 160, 206, 12}, "", 200, true, "Log file name (without extension)"},
    {128, "K_ALLG_LANG1", "RADIOBUTTONGROUP", "Sprache", {6, 178, 80, 43}, "", 0, true, ""},
    {129, "K_ALLG_LANG_GE_PB", "RADIOBUTTON", "Deutsch", {13, 190, 67, 11}, "", 0, true, "Select German language"},
    {130, "K_ALLG_LANG_US_PB", "RADIOBUTTON", "Englisch", {13, 203, 67, 11}, "", 0, true, "Select English language"},
    {131, "K_ALLG_DATE", "RADIOBUTTONGROUP", "Datum", {6, 221, 80, 43}, "", 0, true, ""},
    {132, "K_ALLG_DATE_EU_PB", "RADIOBUTTON", "Europa", {13, 233, 67, 11}, "", 0, true, "Select european date"},
    {133, "K_ALLG_DATE_US_PB", "RADIOBUTTON", "America", {13, 246, 67, 11}, "", 0, true, "Select american date"},
    {134, "K_ALLG_EZ", "RADIOBUTTONGROUP", "Eingabe", {93, 178, 80, 43}, "", 0, true, ""},
    {135, "K_ALLG_EZ_PB", "RADIOBUTTON", "Echtzeit", {100, 190, 66, 11}, "", 0, true, "QSO input in real time mode"},
    {136, "K_ALLG_NT_PB", "RADIOBUTTON", "Nachtrag", {100, 203, 66, 11}, "", 0, true, "QSO input in defered mode"},
    {137, "K_ALLG_DIST", "RADIOBUTTONGROUP", "Entfernung", {93, 221, 80, 43}, "", 0, true, ""},
    {138, "K_ALLG_KM_PB", "RADIOBUTTON", "Kilometer", {100, 233, 66, 11}, "", 0, true, "Distances in Km"},
    {139, "K_ALLG_MILES_PB", "RADIOBUTTON", "Miles", {100, 246, 66, 11}, "", 0, true, "Distances in Miles"},
    {140, "K_ALLG_QRB", "RADIOBUTTONGROUP", "Save QRB", {180, 178, 80, 55}, "", 0, true, ""},
    {141, "K_ALLG_QRB_NO_PB", "RADIOBUTTON", "Nein", {186, 190, 67, 11}, "", 0, true, "Don't save QRB"},
    {142, "K_ALLG_QRB_LOC_PB", "RADIOBUTTON", "Locator", {186, 203, 67, 11}, "", 0, true, "Save QRB on Locator"},
    {143, "K_ALLG_QRB_ALWAYS_PB", "RADIOBUTTON", "Always", {186, 215, 67, 11}, "", 0, true, "Save QRB always"},
    {144, "K_ALLG_ERROR", "GROUPBOX", "Fehlermeldung", {180, 233, 80, 31}, "", 0, true, ""},
    {145, "K_ALLG_ERROR_MIT_TON", "CHECKBOX", "mit Ton", {186, 246, 67, 12}, "", 0, true, ""},
    {146, "K_ALLG_RANGE", "GROUPBOX", "Validity", {266, 178, 147, 55}, "", 0, true, ""},
    {147, "K_ALLG_START_DATE_SLE", "DATESLE", "", {300, 203, 66, 12}, "", 0, true, "Start date of validity"},
    {148, "K_ALLG_START_TIME_SLE", "SLEBACKGROUND", "", {373, 203, 33, 12}, "99:99", 5, true, "Start time of validity"},
    {149, "K_ALLG_END_DATE_SLE", "DATESLE", "", {300, 215, 66, 12}, "", 0, true, "End date of validity"},
    {150, "K_ALLG_END_TIME_SLE", "SLEBACKGROUND", "", {373, 215, 33, 12}, "99:99", 5, true, "End time of validity"},
    {151, "K_ALLG_LIST_PB", "PUSHBUTTON", "L&ist", {226, 12, 34, 12}, "", 0, true, "Shows the configurations"},
    {152, "K_ALLG_LOGFILE_PB", "PUSHBUTTON", "Logdatei-Auswahl", {113, 147, 87, 25}, "", 0, true, "Select Logfile"},
    {153, "K_ALLG_SAVE_PB", "PUSHBUTTON", "&Speichern", {360, 246, 53, 18}, "", 0, true, "Save the general options"},
    {154, "K_ALLG_START", "FIXEDTEXT", "Start", {273, 203, 27, 12}, "", 0, true, ""},
    {155, "K_ALLG_END", "FIXEDTEXT", "Ende", {273, 215, 27, 12}, "", 0, true, ""},
    {156, "K_ALLG_DATE_TXT", "FIXEDTEXT", "Date", {300, 190, 53, 13}, "", 0, true, ""},
    {157, "K_ALLG_TIME_TXT", "FIXEDTEXT", "Time", {373, 190, 33, 13}, "", 0, true, ""},
};
const Row kListRows[] = {
    {100, "CONFIGLISTVIEW", "LISTVIEW", "", {6, 6, 374, 154}, "", 0, true, ""},
    {101, "ENDPB", "PUSHBUTTON", "&End", {340, 166, 40, 12}, "", 0, true, "Close window"},
    {102, "COPYPB", "PUSHBUTTON", "&Copy", {293, 166, 40, 12}, "", 0, true, "Copy values"},
};
// clang-format on

void checkLayout(const char* className, std::span<const Row> rows, gui::Size dlu,
                 const char* caption) {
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
  const gui::Layout& layout = dialog->layout();
  ASSERT_EQ(layout.entries().size(), rows.size());
  std::size_t n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const gui::Layout::Entry& e = layout.entries()[n++];
    EXPECT_EQ(e.id, r.id) << "creation order";
    gui::Window* c = layout.control(r.id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nameSymbol(), Symbol(r.name));
    EXPECT_EQ(c->className(), Symbol(r.className));
    EXPECT_EQ(e.design, gui::dluToPixels(r.dlu));
    EXPECT_EQ(e.tooltip, r.tooltip);
    EXPECT_EQ(c->isEnabled(), r.enabled);
    if (auto* field = dynamic_cast<gui::Edit*>(c)) {
      EXPECT_EQ(field->picture(), r.picture);
      if (r.limit) {
        EXPECT_EQ(field->textLimit(), r.limit);
      }
    } else {
      EXPECT_EQ(c->caption(), r.text);
    }
  }
  dialog->destroy();
}

TEST(ConfigLayouts, TheConfigurationSelection) {
  checkLayout("KONFIGURATION_VO", kKonfigurationRows, {245, 184}, "");
}

TEST(ConfigLayouts, TheNameOfACopy) {
  checkLayout("K_NEWCFGNAME_VO", kNewNameRows, {226, 48}, "Configuration Name");
}

TEST(ConfigLayouts, TheGeneralSettings) {
  checkLayout("K_ALLG_VO", kGeneralRows, {419, 270}, "Allgemein");
}

// The daylight box and the three buttons are left out of the Tab order; fields, the error-tone
// box and the radio buttons are in it.
TEST(ConfigLayouts, TheGeneralSettingsTabOrder) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerConfigClasses();
  auto dialog = gui::create<K_ALLG_VO>(nullptr);
  for (int id : {107, 151, 152, 153}) EXPECT_FALSE(dialog->layout().control(id)->isTabStop()) << id;
  for (int id : {102, 111, 123, 125, 127, 129, 145, 147, 150})
    EXPECT_TRUE(dialog->layout().control(id)->isTabStop()) << id;
  EXPECT_EQ(dialog->formKeys(), gui::Window::FormKeys::kEnter);
  dialog->destroy();
}

TEST(ConfigLayouts, TheHomeQthList) {
  checkLayout("K_ALLG_LIST_VO", kListRows, {386, 184}, "List of Configs");
}

}  // namespace
}  // namespace config
