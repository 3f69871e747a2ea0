// The layouts of the QSL matrix window and its modes dialog: tab stops, start state, input rules
// and resize behaviour. Headless, through the test driver.
#include <gtest/gtest.h>

#include "framework/controls/hoverbutton.h"
#include "framework/controls/slebackground.h"
#include "platform/grid/grid.h"
#include "platform/gui/control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/layouts/qslmatrix_vo.h"
#include "qso/layouts/qslmatrixmode_vo.h"
#include "shell/app.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

// Which control takes the tab.
struct MatrixRow {
  // Checked against the entry at the same position, so the rows must stand in creation order.
  int id;
  const char* name;
  bool tabStop;
};

// clang-format off
const MatrixRow kMatrixRows[] = {
    {100, "BRWQSLMATRIX", true},
    {101, "DXCCPB", false},
    {102, "WAEPB", false},
    {103, "WAZPB", false},
    {104, "WPXPB", false},
    {105, "CALLPB", false},
    {106, "LOCPB", false},
    {107, "SQUAREPB", false},
    {108, "DOKPB", false},
    {109, "IOTAPB", false},
};
// Ten texts are followed by their ten fields, so a field's id is that of its text plus 10: MODE3FT
// is 102 and SLEMODE3 is 112. OKPB comes last and takes no tab.
const MatrixRow kModeRows[] = {
    {100, "MODE1FT", false},
    {101, "MODE2FT", false},
    {102, "MODE3FT", false},
    {103, "MODE4FT", false},
    {104, "MODE5FT", false},
    {105, "MODE6FT", false},
    {106, "MODE7FT", false},
    {107, "MODE8FT", false},
    {108, "MODE9FT", false},
    {109, "MODE10FT", false},
    {110, "SLEMODE1", true},
    {111, "SLEMODE2", true},
    {112, "SLEMODE3", true},
    {113, "SLEMODE4", true},
    {114, "SLEMODE5", true},
    {115, "SLEMODE6", true},
    {116, "SLEMODE7", true},
    {117, "SLEMODE8", true},
    {118, "SLEMODE9", true},
    {119, "SLEMODE10", true},
    {120, "OKPB", false},
};
// clang-format on

class QslMatrixLayoutTest : public ::testing::Test {
 protected:
  // Classes are registered and both layouts defined before a test makes a window by name. The
  // owner is sized and shown here too, so each test starts with it on screen.
  void SetUp() override {
    shell::registerProgramClasses();
    defineQslMatrixLayout();
    defineQslMatrixModeLayout();
    owner_ = gui::create<gui::Window>(nullptr);
    owner_->setRect({0, 0, 1200, 900});
    owner_->show(gui::SW_SHOWNORMAL);
  }
  // Runs before the fixture's members are destroyed, so the windows go while driver_ still exists.
  // The tests therefore do not destroy what make() returned.
  void TearDown() override { gui::destroyAllWindows(); }

  // Makes a window by class name, shows it and drains the driver, so the caller sees it after its
  // pending work is done. The result is null if nothing was made or the type is not T, so callers
  // must assert it first.
  template <class T>
  T* make(const char* className) {
    const Value made = xbase::createInstance(Symbol(className), {Value::checked(*owner_)});
    auto* w = made.isObject() ? dynamic_cast<T*>(made.asObject()) : nullptr;
    if (w) w->show(gui::SW_SHOWNORMAL);
    driver_.drain();
    return w;
  }

  static void checkRows(const gui::Layout& layout, std::span<const MatrixRow> rows) {
    // Guards the running index below against a layout with fewer entries than rows.
    ASSERT_EQ(layout.entries().size(), rows.size());
    std::size_t n = 0;
    for (const MatrixRow& r : rows) {
      SCOPED_TRACE(r.name);
      const gui::Layout::Entry& e = layout.entries()[n++];
      EXPECT_EQ(e.id, r.id) << "creation order";
      gui::Window* c = layout.control(r.id);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->nameSymbol(), Symbol(r.name));
      EXPECT_EQ(c->isTabStop(), r.tabStop);
      EXPECT_TRUE(c->isEnabled());
      EXPECT_TRUE(c->isVisible());
      // A control without a hyper label and one with an empty description both pass.
      EXPECT_EQ(c->hyperLabel() ? c->hyperLabel()->description() : "", "");
    }
  }

  // Declared before owner_ and so destroyed after it.
  gui::test::Driver driver_;
  std::shared_ptr<gui::Window> owner_;
};

TEST_F(QslMatrixLayoutTest, TheMatrixWindowTabsOnlyIntoItsGridWhichIsNotEdited) {
  auto* w = make<QSLMATRIX_VO>("QSLMATRIX_VO");
  ASSERT_NE(w, nullptr);
  checkRows(w->layout(), kMatrixRows);
  EXPECT_EQ(w->caption(), "QSL Status for DXCC = DL");
  ASSERT_NE(w->hyperLabel(), nullptr);
  EXPECT_EQ(w->hyperLabel()->name(), Symbol("QSLMATRIX_VO"));
  EXPECT_EQ(w->layout().designSize(), gui::dluToPixels(gui::Size{246, 66}));
  ASSERT_NE(w->BRWQSLMATRIX, nullptr);
  EXPECT_FALSE(w->BRWQSLMATRIX->editable);
  // The object model must give the same objects as the C++ members. The button is asked for as
  // oDCDXCCPB, although its control name is DXCCPB.
  EXPECT_EQ(xbase::get(*w, Symbol("BRWQSLMATRIX")), Value::checked(*w->BRWQSLMATRIX));
  EXPECT_EQ(xbase::get(*w, Symbol("oDCDXCCPB")), Value::checked(*w->oDCDXCCPB));
}

// Works out every expected rectangle from the design and the amount added to the window, which
// holds only if the window opened at its design size.
TEST_F(QslMatrixLayoutTest, OnlyTheGridGrowsAndTheButtonsRideOnTheBottomEdge) {
  auto* w = make<QSLMATRIX_VO>("QSLMATRIX_VO");
  ASSERT_NE(w, nullptr);
  const int dx = 120, dy = 70;
  w->setSize({w->size().width + dx, w->size().height + dy});
  driver_.drain();
  const gui::Layout& layout = w->layout();
  for (const MatrixRow& r : kMatrixRows) {
    SCOPED_TRACE(r.name);
    const gui::Rect d = layout.entry(*layout.control(r.id))->design;
    const gui::Rect now = layout.control(r.id)->rect();
    // The grid, id 100, takes up the whole growth of 120 by 70. A button keeps its left edge and
    // its size, and its top moves down by 70.
    if (r.id == 100)
      EXPECT_EQ(now, (gui::Rect{d.left, d.top, d.width + dx, d.height + dy}));
    else
      EXPECT_EQ(now, (gui::Rect{d.left, d.top + dy, d.width, d.height}));
  }
  // The seven-unit gap between CALL and LOC stays.
  EXPECT_EQ(w->oDCLOCPB->rect().left - (w->oDCCALLPB->rect().left + w->oDCCALLPB->rect().width),
            gui::dluToPixelsX(140) - gui::dluToPixelsX(133));
}

TEST_F(QslMatrixLayoutTest, TheModesDialogTabsThroughItsFieldsOfEightUpperCaseCharacters) {
  auto* d = make<QSLMATRIXMODE_VO>("QSLMATRIXMODE_VO");
  ASSERT_NE(d, nullptr);
  checkRows(d->layout(), kModeRows);
  EXPECT_EQ(d->caption(), "QSL Matrix Modes");
  EXPECT_EQ(d->formKeys(), gui::Window::FormKeys::kEnterAndArrows);
  for (auto* field : d->SLEMODE) {
    ASSERT_NE(field, nullptr);
    // In an xBase picture each exclamation mark stands for one character turned to upper case, so
    // eight of them also give the length.
    EXPECT_EQ(field->picture(), "!!!!!!!!");
    EXPECT_EQ(field->textLimit(), 8);
  }
  // The field needs the focus before keys are typed, and the drain lets the change take effect.
  d->SLEMODE[0]->setFocus();
  driver_.drain();
  // Nine lower-case keys for eight places: the first eight arrive as RTTYABCD and the final e is
  // dropped.
  driver_.typeKeys("rttyabcde");
  EXPECT_EQ(d->SLEMODE[0]->currentText(), "RTTYABCD");
  // Nothing follows the dialog's size.
  d->setSize({d->size().width + 50, d->size().height + 50});
  driver_.drain();
  // After growing by 50 each way, every control must still lie exactly on its design rectangle.
  for (const gui::Layout::Entry& e : d->layout().entries())
    EXPECT_EQ(d->layout().control(e.id)->rect(), e.design) << e.name.name();
}

}  // namespace
}  // namespace qso
