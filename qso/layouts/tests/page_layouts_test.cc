// The layouts of the locator and notes pages: every control against the page's design, its
// fonts, colours and resize rule. Headless.
#include <gtest/gtest.h>

#include <span>

#include "framework/windows/tabwindow.h"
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
#include "qso/layouts/qsolocator_vo.h"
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
  char colour;  // b: blue text, w: black on white, -: the system's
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

TEST(PageLayouts, EveryControlOfTheNotesPageMatchesItsRow) {
  checkLayout("QSOQSONOTIZ_VO", kNotesRows);
}

}  // namespace
}  // namespace qso
