// The locator page's layout: every control against the page's design, its fonts and colours, and
// the one resize rule they all share. Headless.
#include <gtest/gtest.h>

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
#include "shell/app.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

// Creates the locator page by its class name, as a child of a plain window, and compares its
// controls one by one with a table of expected values. The test walks the table and the layout's
// entries in step, so the rows must stand in creation order. Letter codes in a row choose the
// expected font and colour, while the real type of the control decides whether its text limit or
// its caption is checked.
struct Row {
  int id;
  const char* name;
  const char* className;
  // Compared only for controls that are not edits; the empty strings in the three entry rows are
  // not checked.
  const char* text;
  // Left, top, width and height in dialog units, turned into pixels before the comparison.
  gui::Rect dlu;
  // Read only for edits, so the 0 in the other rows is a filler and no expected limit.
  int limit;
  const char* tooltip;
  const char* font;  // F: bold 8 pt entry font, T: text font, B: bold text font
  char colour;       // b: blue text, w: black on white, -: the system's
};

// clang-format off
const Row kRows[] = {
    {100, "QSO_LOC_LOC_VAR", "SLEBACKGROUND", "", {86, 12, 87, 13}, 6, "Enter Locator", "F", '-'},
    {101, "QSO_LOC_LG_VAR", "SLEBACKGROUND", "", {86, 25, 87, 13}, 15, "Format = 9.5 or 9:30:00", "F", '-'},
    {102, "QSO_LOC_BR_VAR", "SLEBACKGROUND", "", {86, 38, 87, 13}, 15, "Format = 48.75 or 48:45:00", "F", '-'},
    {103, "QSO_LOC_TXT_10", "VXFIXEDTEXT", "Länge/Breite in Grad:", {186, 51, 114, 12}, 0, "", "T", 'b'},
    {104, "QSO_LOC_LOC_TXT", "VXFIXEDTEXT", "Locator:", {13, 12, 67, 12}, 0, "", "T", 'b'},
    {105, "QSO_LOC_LG_TXT", "VXFIXEDTEXT", "Länge:", {13, 25, 67, 12}, 0, "", "T", 'b'},
    {106, "QSO_LOC_BR_TXT", "VXFIXEDTEXT", "Breite:", {13, 38, 67, 12}, 0, "", "T", 'b'},
    {107, "QSO_LOC_TXT_11", "VXFIXEDTEXT", "Länge/Breite dezimal:", {186, 64, 114, 12}, 0, "", "T", 'b'},
    {108, "QSO_LOC_TXT_7", "VXFIXEDTEXT", "Locator:", {186, 12, 114, 12}, 0, "", "T", 'b'},
    {109, "QSO_LOC_TXT_8", "VXFIXEDTEXT", "Entfernung:", {186, 25, 114, 12}, 0, "", "T", 'b'},
    {110, "QSO_LOC_TXT_9", "VXFIXEDTEXT", "Richtung:", {186, 38, 114, 12}, 0, "", "T", 'b'},
    {111, "QSO_LOC_TXT_13", "VXFIXEDTEXT", "", {306, 12, 167, 12}, 0, "", "T", 'w'},
    {112, "QSO_LOC_TXT_14", "VXFIXEDTEXT", "", {306, 24, 167, 12}, 0, "", "T", 'w'},
    {113, "QSO_LOC_TXT_15", "VXFIXEDTEXT", "", {306, 36, 167, 13}, 0, "", "T", 'w'},
    {114, "QSO_LOC_TXT_16", "VXFIXEDTEXT", "", {306, 49, 167, 12}, 0, "", "T", 'w'},
    {115, "QSO_LOC_TXT_17", "VXFIXEDTEXT", "", {306, 61, 167, 12}, 0, "", "T", 'w'},
    {116, "QSO_LOC_PB", "PUSHBUTTON", "Übernehmen", {86, 62, 87, 15}, 0, "Put Locator into QSO", "B", '-'},
    {117, "GROUPBOX1", "GROUPBOX", "Locator", {6, 0, 474, 86}, 0, "", "B", '-'},
};
// clang-format on

TEST(LocatorLayout, EveryControlMatchesItsRow) {
  // Declared first and so destroyed last, after the owner window below.
  gui::test::Driver driver;
  // Both registrations must come before createInstance, which is given the page's class only by
  // name.
  shell::registerProgramClasses();
  registerQsoLayoutClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  owner->setRect({0, 0, 1000, 300});
  const Value made = xbase::createInstance(Symbol("QSOLOCATOR_VO"), {Value::checked(*owner)});
  // A result that is no object, or an object of another class, becomes null here and stops the
  // test before the pointer is used.
  auto* page = made.isObject() ? dynamic_cast<QSOLOCATOR_VO*>(made.asObject()) : nullptr;
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->caption(), "");
  // Fatal on purpose: the loop indexes the entries with a running counter and would read past the
  // end if the layout held fewer than the table.
  ASSERT_EQ(page->layout().entries().size(), std::size(kRows));
  const std::uint32_t blue = gui::RGB(0, 0, 255).value;
  const std::uint32_t black = gui::RGB(0, 0, 0).value;
  const std::uint32_t white = gui::RGB(255, 255, 255).value;
  std::size_t n = 0;
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    const gui::Layout::Entry& e = page->layout().entries()[n++];
    EXPECT_EQ(e.id, r.id) << "creation order";
    gui::Window* c = page->layout().control(r.id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nameSymbol(), Symbol(r.name));
    EXPECT_EQ(c->className(), Symbol(r.className));
    EXPECT_EQ(e.design, gui::dluToPixels(r.dlu));
    EXPECT_EQ(e.ownerAlignment, 0xCC80);
    EXPECT_EQ(e.tooltip, r.tooltip);
    // Ids 100 to 102 are the three entry fields; everything after them, the push button 116
    // included, must stay out of the tab order.
    EXPECT_EQ(c->isTabStop(), r.id <= 102);
    if (auto* field = dynamic_cast<gui::Edit*>(c)) {
      EXPECT_EQ(field->textLimit(), r.limit);
      EXPECT_EQ(field->overwrite(), gui::Edit::Overwrite::kNever);
    } else {
      EXPECT_EQ(c->caption(), r.text);
    }
    auto* control = dynamic_cast<gui::Control*>(c);
    ASSERT_NE(control, nullptr);
    auto font = gui::fontOfHandle(control->font());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->face, r.font[0] == 'F' ? "Microsoft Sans Serif" : "MS Sans Serif");
    EXPECT_EQ(font->pointSize, 8);
    // F and B rows must both be bold and only T rows lighter, so the face tells F from B.
    EXPECT_EQ(font->weight >= gui::FW_BOLD, r.font[0] != 'T');
    if (auto* text = dynamic_cast<gui::FixedText*>(c); text && r.colour != '-') {
      EXPECT_EQ(text->textColor(), r.colour == 'b' ? blue : black);
      // Only the white rows fix a background; a blue row is checked for its text colour alone.
      if (r.colour == 'w') EXPECT_EQ(text->background(), white);
    }
  }
  page->destroy();
}

}  // namespace
}  // namespace qso
