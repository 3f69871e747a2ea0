// The layouts of the locator and notes pages: every control against the page's design, its
// fonts, colours and resize rule. Headless.
#include <gtest/gtest.h>

#include <span>

#include "framework/controls/hoverbutton.h"
#include "framework/windows/tabwindow.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/font_handle.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/layouts/callinput_vo.h"
#include "qso/layouts/qsocallbook_vo.h"
#include "qso/layouts/qsolocator_vo.h"
#include "qso/layouts/qsomaps_vo.h"
#include "qso/layouts/qsoqsonotiz_vo.h"
#include "shell/app.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

struct Row {
  int id;
  const char* name;
  const char* className;
  const char* text;
  gui::Rect dlu;
  int limit;
  const char* tooltip;
  const char* face;
  int points;
  bool bold;
  char colour;  // b: blue text, k: black text, w: black on white, -: the system's
  std::uint16_t rule;
  bool tabStop;
};

// clang-format off
const Row kLocatorRows[] = {
    {100, "QSO_LOC_LOC_VAR", "SLEBACKGROUND", "", {86, 12, 87, 13}, 6, "Enter Locator", "Microsoft Sans Serif", 8, true, '-', 0xCC80, true},
    {101, "QSO_LOC_LG_VAR", "SLEBACKGROUND", "", {86, 25, 87, 13}, 15, "Format = 9.5 or 9:30:00", "Microsoft Sans Serif", 8, true, '-', 0xCC80, true},
    {102, "QSO_LOC_BR_VAR", "SLEBACKGROUND", "", {86, 38, 87, 13}, 15, "Format = 48.75 or 48:45:00", "Microsoft Sans Serif", 8, true, '-', 0xCC80, true},
    {103, "QSO_LOC_TXT_10", "VXFIXEDTEXT", "Länge/Breite in Grad:", {186, 51, 114, 12}, 0, "", "MS Sans Serif", 8, false, 'b', 0xCC80, false},
    {104, "QSO_LOC_LOC_TXT", "VXFIXEDTEXT", "Locator:", {13, 12, 67, 12}, 0, "", "MS Sans Serif", 8, false, 'b', 0xCC80, false},
    {105, "QSO_LOC_LG_TXT", "VXFIXEDTEXT", "Länge:", {13, 25, 67, 12}, 0, "", "MS Sans Serif", 8, false, 'b', 0xCC80, false},
    {106, "QSO_LOC_BR_TXT", "VXFIXEDTEXT", "Breite:", {13, 38, 67, 12}, 0, "", "MS Sans Serif", 8, false, 'b', 0xCC80, false},
    {107, "QSO_LOC_TXT_11", "VXFIXEDTEXT", "Länge/Breite dezimal:", {186, 64, 114, 12}, 0, "", "MS Sans Serif", 8, false, 'b', 0xCC80, false},
    {108, "QSO_LOC_TXT_7", "VXFIXEDTEXT", "Locator:", {186, 12, 114, 12}, 0, "", "MS Sans Serif", 8, false, 'b', 0xCC80, false},
    {109, "QSO_LOC_TXT_8", "VXFIXEDTEXT", "Entfernung:", {186, 25, 114, 12}, 0, "", "MS Sans Serif", 8, false, 'b', 0xCC80, false},
    {110, "QSO_LOC_TXT_9", "VXFIXEDTEXT", "Richtung:", {186, 38, 114, 12}, 0, "", "MS Sans Serif", 8, false, 'b', 0xCC80, false},
    {111, "QSO_LOC_TXT_13", "VXFIXEDTEXT", "", {306, 12, 167, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {112, "QSO_LOC_TXT_14", "VXFIXEDTEXT", "", {306, 24, 167, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {113, "QSO_LOC_TXT_15", "VXFIXEDTEXT", "", {306, 36, 167, 13}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {114, "QSO_LOC_TXT_16", "VXFIXEDTEXT", "", {306, 49, 167, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {115, "QSO_LOC_TXT_17", "VXFIXEDTEXT", "", {306, 61, 167, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {116, "QSO_LOC_PB", "PUSHBUTTON", "Übernehmen", {86, 62, 87, 15}, 0, "Put Locator into QSO", "MS Sans Serif", 8, true, '-', 0xCC80, false},
    {117, "GROUPBOX1", "GROUPBOX", "Locator", {6, 0, 474, 86}, 0, "", "MS Sans Serif", 8, true, '-', 0xCC80, false},
};

const Row kNotesRows[] = {
    {100, "TITEL1", "FIXEDTEXT", "QSO Notizen: ", {6, 0, 227, 12}, 0, "", "MS Sans Serif", 10, false, '-', 0, false},
    {101, "TITEL2", "FIXEDTEXT", "", {233, 0, 247, 12}, 0, "", "MS Sans Serif", 10, true, 'b', 0, false},
    {102, "PBOK", "PUSHBUTTON", "&Speichern", {393, 76, 87, 12}, 0, "Save QSO Notes", "Microsoft Sans Serif", 8, true, '-', 0x5080, true},
    {103, "QSO_NOTIZ_ED", "MULTILINEEDIT", "", {6, 12, 474, 61}, 0, "", "Courier New", 8, false, '-', 0xCD80, true},
    {104, "PBDEL", "PUSHBUTTON", "&Löschen", {6, 76, 87, 12}, 0, "Delete QSO Notes", "Microsoft Sans Serif", 8, true, '-', 0x1080, false},
};
const Row kCallbookRows[] = {
    {100, "CD_FELDER_ALL", "PUSHBUTTON", "übernehmen F8", {266, 67, 100, 13}, 0, "Copy selected fields", "MS Sans Serif", 8, true, '-', 0xCC80, false},
    {101, "CD_FELDER_SEL", "PUSHBUTTON", "ergänzen F7", {166, 67, 94, 13}, 0, "Complete selected fields", "MS Sans Serif", 8, true, '-', 0xCC80, false},
    {102, "CB_GB", "GROUPBOX", "CallBook Information", {6, 0, 367, 86}, 0, "", "MS Sans Serif", 8, true, '-', 0x0C80, false},
    {103, "CD_QTH_HL", "VXFIXEDTEXT", "Name,QTH:", {13, 12, 40, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {104, "CD_QTH_TXT", "VXFIXEDTEXT", "", {53, 12, 313, 11}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {105, "CD_STATE_HL", "VXFIXEDTEXT", "State:", {13, 24, 40, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {106, "CD_STATE_TXT", "VXFIXEDTEXT", "", {53, 24, 20, 11}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {107, "CD_ZIP_HL", "VXFIXEDTEXT", "ZIP:", {313, 36, 20, 12}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {108, "CD_ZIP_TXT", "VXFIXEDTEXT", "", {333, 36, 33, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {109, "CD_COUNTY_HL", "VXFIXEDTEXT", "County:", {73, 24, 27, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {110, "CD_COUNTY_TXT", "VXFIXEDTEXT", "", {100, 24, 113, 11}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {111, "CD_LIZENZ_HL", "VXFIXEDTEXT", "Lizenz:", {213, 24, 33, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {112, "CD_LIZENZ_TXT", "VXFIXEDTEXT", "", {246, 24, 14, 11}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {113, "CD_LDATUM_HL", "VXFIXEDTEXT", "Date of Licence:", {260, 24, 60, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {114, "CD_LDATUM_TXT", "VXFIXEDTEXT", "", {320, 24, 46, 11}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {115, "CD_TZ_HL", "VXFIXEDTEXT", "Zeitzone:", {260, 36, 40, 12}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {116, "CD_TZ_TXT", "VXFIXEDTEXT", "", {300, 36, 13, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {117, "CD_DXCC_HL", "VXFIXEDTEXT", "DXCC Land:", {260, 49, 40, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {118, "CD_DXCC_TXT", "VXFIXEDTEXT", "", {300, 49, 66, 11}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {119, "CD_POST_HL", "VXFIXEDTEXT", "Post Country:", {93, 49, 47, 12}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {120, "CD_POST_TXT", "VXFIXEDTEXT", "", {140, 49, 120, 11}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {121, "CD_LG_HL", "VXFIXEDTEXT", "Länge:", {93, 36, 47, 12}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {122, "CD_LG_TXT", "VXFIXEDTEXT", "", {140, 36, 40, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {123, "CD_BR_HL", "VXFIXEDTEXT", "Breite:", {180, 36, 40, 12}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {124, "CD_BR_TXT", "VXFIXEDTEXT", "", {220, 36, 40, 13}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {125, "CD_LOCATOR_HL", "VXFIXEDTEXT", "Locator:", {13, 36, 40, 12}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {126, "CD_LOCATOR_TXT", "VXFIXEDTEXT", "", {53, 36, 40, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {127, "GROUPBOX2", "GROUPBOX", "DIG Information", {380, 0, 100, 86}, 0, "", "MS Sans Serif", 8, true, '-', 0xCC80, false},
    {128, "DIG_DIG_HL", "VXFIXEDTEXT", "DIG:", {386, 13, 20, 12}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {129, "DIG_NAME_HL", "VXFIXEDTEXT", "Name:", {386, 26, 20, 12}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {130, "DIG_DOK_HL", "VXFIXEDTEXT", "DOK:", {386, 36, 20, 15}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {131, "DIG_DIG_TXT", "VXFIXEDTEXT", "", {406, 12, 67, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {132, "DIG_NAME_TXT", "VXFIXEDTEXT", "", {406, 25, 67, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {133, "DIG_DOK_TXT", "VXFIXEDTEXT", "", {406, 38, 67, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {134, "DIG_FELDER_SEL", "PUSHBUTTON", "ergänzen F9", {386, 67, 87, 13}, 0, "Complete DIG fields", "MS Sans Serif", 8, true, '-', 0xCC80, false},
    {135, "CD_QSLMGR_HL", "VXFIXEDTEXT", "QSL Mgr:", {13, 49, 40, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {136, "CD_QSLMGR_TXT", "VXFIXEDTEXT", "", {53, 49, 40, 11}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {137, "CD_GET_RACB", "HOVERBUTTON", "RACB", {13, 67, 33, 13}, 0, "Get RACB Data", "Microsoft Sans Serif", 8, true, '-', 0xCC80, false},
    {138, "CD_GET_BUCK", "HOVERBUTTON", "Buckmaster", {53, 67, 53, 13}, 0, "Get Buckmaster Data", "Microsoft Sans Serif", 8, true, '-', 0xCC80, false},
    {139, "CD_GET_QRZ", "HOVERBUTTON", "QRZ", {113, 67, 47, 13}, 0, "Get QRZ Data", "Microsoft Sans Serif", 8, true, '-', 0xCC80, false},
};

const Row kMapsRows[] = {
    {100, "ALLMAPSTEXTDXCC", "FIXEDTEXT", "Alle Karten (DXCC)", {13, 12, 87, 12}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCD80, false},
    {101, "SELMAPSTEXTDXCC", "FIXEDTEXT", "Selekt. Karten (DXCC)", {106, 12, 94, 12}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCD80, false},
    {102, "ALLMAPSTEXTIOTA", "FIXEDTEXT", "Alle Karten (IOTA)", {213, 12, 87, 12}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCD80, false},
    {103, "SELMAPSTEXTIOTA", "FIXEDTEXT", "Selekt. Karten (IOTA)", {306, 12, 87, 12}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCD80, false},
    {104, "QSO_ALLMAPS", "MAPLISTBOX", "", {13, 24, 87, 56}, 0, "", "MS Shell Dlg", 8, false, '-', 0x0D80, true},
    {105, "QSO_SELMAPS", "MAPLISTBOX", "", {106, 24, 87, 56}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCD80, true},
    {106, "QSO_ALLIOTA", "MAPLISTBOX", "", {213, 24, 87, 56}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCD80, true},
    {107, "QSO_SELIOTA", "MAPLISTBOX", "", {306, 24, 87, 56}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCD80, true},
    {108, "MAPSDXCCGB", "GROUPBOX", "DXCC", {6, 0, 194, 86}, 0, "", "MS Sans Serif", 8, true, '-', 0x0D80, false},
    {109, "MAPSIOTAGB", "GROUPBOX", "IOTA", {206, 0, 194, 86}, 0, "", "MS Sans Serif", 8, true, '-', 0xCD80, false},
    {110, "MAPSSIZEGB", "RADIOBUTTONGROUP", "Pixel", {406, 0, 74, 43}, 0, "", "MS Sans Serif", 8, true, '-', 0xCC80, false},
    {111, "MAPS640RB", "RADIOBUTTON", "640x480", {420, 12, 53, 11}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCC80, false},
    {112, "MAPS800RB", "RADIOBUTTON", "800x600", {420, 24, 53, 11}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCC80, false},
    {113, "QSOVELMAPMAPSPB", "PUSHBUTTON", "&DXCC", {413, 55, 60, 12}, 0, "Use VELMAP to show DXCC", "Microsoft Sans Serif", 8, true, '-', 0xCC80, false},
    {114, "QSOVELMAPIOTAPB", "PUSHBUTTON", "&IOTA", {413, 67, 60, 13}, 0, "Use VELMAP to show IOTA", "Microsoft Sans Serif", 8, true, '-', 0xCC80, false},
    {115, "VELMAPGB", "GROUPBOX", "VELMAP Maps", {406, 43, 74, 43}, 0, "", "Microsoft Sans Serif", 8, true, '-', 0xCC80, false},
};
// clang-format on

void checkLayout(const char* className, std::span<const Row> rows) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerQsoLayoutClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  owner->setRect({0, 0, 1000, 300});
  const Value made = xbase::createInstance(Symbol(className), {Value::checked(*owner)});
  auto* page = made.isObject() ? dynamic_cast<framework::TABWINDOW*>(made.asObject()) : nullptr;
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->caption(), "");
  ASSERT_EQ(page->layout().entries().size(), rows.size());
  const std::uint32_t blue = gui::RGB(0, 0, 255).value;
  const std::uint32_t black = gui::RGB(0, 0, 0).value;
  const std::uint32_t white = gui::RGB(255, 255, 255).value;
  std::size_t n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const gui::Layout::Entry& e = page->layout().entries()[n++];
    EXPECT_EQ(e.id, r.id) << "creation order";
    gui::Window* c = page->layout().control(r.id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nameSymbol(), Symbol(r.name));
    EXPECT_EQ(c->className(), Symbol(r.className));
    EXPECT_EQ(e.design, gui::dluToPixels(r.dlu));
    EXPECT_EQ(e.ownerAlignment, r.rule);
    EXPECT_EQ(e.tooltip, r.tooltip);
    EXPECT_EQ(c->isTabStop(), r.tabStop);
    if (auto* field = dynamic_cast<gui::SingleLineEdit*>(c)) {
      EXPECT_EQ(field->textLimit(), r.limit);
      EXPECT_EQ(field->overwrite(), gui::Edit::Overwrite::kNever);
    } else if (!dynamic_cast<gui::Edit*>(c)) {
      EXPECT_EQ(c->caption(), r.text);
    }
    auto* control = dynamic_cast<gui::Control*>(c);
    ASSERT_NE(control, nullptr);
    auto font = gui::fontOfHandle(control->font());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->face, r.face);
    EXPECT_EQ(font->pointSize, r.points);
    EXPECT_EQ(font->weight >= gui::FW_BOLD, r.bold);
    if (auto* text = dynamic_cast<gui::FixedText*>(c); text && r.colour != '-') {
      EXPECT_EQ(text->textColor(), r.colour == 'b' ? blue : black);
      if (r.colour == 'w') EXPECT_EQ(text->background(), white);
    }
  }
  page->destroy();
}

TEST(PageLayouts, EveryControlOfTheLocatorPageMatchesItsRow) {
  checkLayout("QSOLOCATOR_VO", kLocatorRows);
}

TEST(PageLayouts, EveryControlOfTheMapsPageMatchesItsRow) {
  checkLayout("QSOMAPS_VO", kMapsRows);
}

// The selection lists stand out in red on yellow; the size group answers its buttons' values.
TEST(PageLayouts, TheMapsPageMarksItsSelectionListsAndGroupsItsSizes) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerQsoLayoutClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  owner->setRect({0, 0, 1000, 300});
  auto page = gui::create<QSOMAPS_VO>(owner.get());
  const std::uint32_t red = gui::RGB(255, 0, 0).value, yellow = gui::RGB(255, 255, 0).value;
  for (MAPLISTBOX* selection : {page->QSO_SELMAPS, page->QSO_SELIOTA}) {
    EXPECT_EQ(selection->textColor(), red);
    EXPECT_EQ(selection->background(), yellow);
  }
  for (MAPLISTBOX* all : {page->QSO_ALLMAPS, page->QSO_ALLIOTA})
    EXPECT_EQ(all->background(), gui::RGB(255, 255, 255).value);
  auto* group = dynamic_cast<gui::RadioButtonGroup*>(page->layout().control(110));
  ASSERT_NE(group, nullptr);
  page->MAPS800RB->press();
  EXPECT_EQ(group->value(), Value("Maps800RB"));
  page->destroy();
}

TEST(PageLayouts, EveryControlOfTheNotesPageMatchesItsRow) {
  checkLayout("QSOQSONOTIZ_VO", kNotesRows);
}

// The callbook page starts empty with its copy buttons off, its source buttons on and framed,
// and the left group box keeping its left edge when the page widens.
TEST(PageLayouts, EveryControlOfTheCallbookPageMatchesItsRow) {
  checkLayout("QSOCALLBOOK_VO", kCallbookRows);
}

TEST(PageLayouts, TheCallbookPageStartsWithNothingToCopy) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerQsoLayoutClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  owner->setRect({0, 0, 1000, 300});
  auto page = gui::create<QSOCALLBOOK_VO>(owner.get());
  for (gui::Window* b : std::initializer_list<gui::Window*>{
           page->CD_FELDER_ALL_BUTTON, page->CD_FELDER_SEL_BUTTON, page->DIG_FELDER_SEL_BUTTON})
    EXPECT_FALSE(b->isEnabled());
  for (framework::HOVERBUTTON* b : {page->CD_GET_RACB, page->CD_GET_BUCK, page->CD_GET_QRZ}) {
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(b->FRAMENORMAL, 1);
  }
  const gui::Rect group = page->CB_GB->rect();
  const gui::Rect zip = page->CD_ZIP_TXT->rect();
  page->setRect({0, 0, page->rect().width * 2, page->rect().height});
  EXPECT_EQ(page->CB_GB->rect().left, group.left);
  EXPECT_GT(page->CB_GB->rect().width, group.width);
  EXPECT_GT(page->CD_ZIP_TXT->rect().left, zip.left);
  EXPECT_EQ(page->CD_ZIP_TXT->rect().top, zip.top);
  EXPECT_EQ(page->CD_ZIP_TXT->rect().height, zip.height);
  page->destroy();
}

}  // namespace
}  // namespace qso
