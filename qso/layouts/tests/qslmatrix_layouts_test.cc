// The layouts of the QSL matrix window and its modes dialog against their control tables: place,
// class, caption, font, input rules and resize behaviour. Headless, through the test driver.
#include <gtest/gtest.h>

#include "framework/controls/hoverbutton.h"
#include "framework/controls/slebackground.h"
#include "platform/grid/grid.h"
#include "platform/gui/control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/font_handle.h"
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

struct MatrixRow {
  int id;
  const char* name;
  const char* className;
  const char* text;
  gui::Rect dlu;
  const char* face;  // "" the dialog font
  bool bold;
  bool tabStop;
};

// clang-format off
const MatrixRow kMatrixRows[] = {
    {100, "BRWQSLMATRIX", "BBROWSER", "", {0, 0, 246, 52}, "", false, true},
    {101, "DXCCPB", "HOVERBUTTON", "&DXCC", {0, 55, 26, 11}, "Microsoft Sans Serif", true, false},
    {102, "WAEPB", "HOVERBUTTON", "WA&E", {26, 55, 27, 11}, "Microsoft Sans Serif", true, false},
    {103, "WAZPB", "HOVERBUTTON", "W&AZ", {53, 55, 27, 11}, "Microsoft Sans Serif", true, false},
    {104, "WPXPB", "HOVERBUTTON", "W&PX", {80, 55, 26, 11}, "Microsoft Sans Serif", true, false},
    {105, "CALLPB", "HOVERBUTTON", "&CALL", {106, 55, 27, 11}, "Microsoft Sans Serif", true, false},
    {106, "LOCPB", "HOVERBUTTON", "&LOC", {140, 55, 26, 11}, "Microsoft Sans Serif", true, false},
    {107, "SQUAREPB", "HOVERBUTTON", "&SQR", {166, 55, 27, 11}, "Microsoft Sans Serif", true, false},
    {108, "DOKPB", "HOVERBUTTON", "D&OK", {193, 55, 27, 11}, "Microsoft Sans Serif", true, false},
    {109, "IOTAPB", "HOVERBUTTON", "&IOTA", {220, 55, 26, 11}, "Microsoft Sans Serif", true, false},
};
const MatrixRow kModeRows[] = {
    {100, "MODE1FT", "FIXEDTEXT", "Mode 1", {6, 6, 34, 12}, "", false, false},
    {101, "MODE2FT", "FIXEDTEXT", "Mode 2", {6, 18, 34, 12}, "", false, false},
    {102, "MODE3FT", "FIXEDTEXT", "Mode 3", {6, 30, 34, 13}, "", false, false},
    {103, "MODE4FT", "FIXEDTEXT", "Mode 4", {6, 43, 34, 12}, "", false, false},
    {104, "MODE5FT", "FIXEDTEXT", "Mode 5", {6, 55, 34, 12}, "", false, false},
    {105, "MODE6FT", "FIXEDTEXT", "Mode 6", {6, 67, 34, 13}, "", false, false},
    {106, "MODE7FT", "FIXEDTEXT", "Mode 7", {6, 80, 34, 12}, "", false, false},
    {107, "MODE8FT", "FIXEDTEXT", "Mode 8", {6, 92, 34, 12}, "", false, false},
    {108, "MODE9FT", "FIXEDTEXT", "Mode 9", {6, 104, 34, 12}, "", false, false},
    {109, "MODE10FT", "FIXEDTEXT", "Mode 10", {6, 116, 34, 13}, "", false, false},
    {110, "SLEMODE1", "SLEBACKGROUND", "", {40, 6, 60, 12}, "", false, true},
    {111, "SLEMODE2", "SLEBACKGROUND", "", {40, 18, 60, 12}, "", false, true},
    {112, "SLEMODE3", "SLEBACKGROUND", "", {40, 30, 60, 13}, "", false, true},
    {113, "SLEMODE4", "SLEBACKGROUND", "", {40, 43, 60, 12}, "", false, true},
    {114, "SLEMODE5", "SLEBACKGROUND", "", {40, 55, 60, 12}, "", false, true},
    {115, "SLEMODE6", "SLEBACKGROUND", "", {40, 67, 60, 13}, "", false, true},
    {116, "SLEMODE7", "SLEBACKGROUND", "", {40, 80, 60, 12}, "", false, true},
    {117, "SLEMODE8", "SLEBACKGROUND", "", {40, 92, 60, 12}, "", false, true},
    {118, "SLEMODE9", "SLEBACKGROUND", "", {40, 104, 60, 12}, "", false, true},
    {119, "SLEMODE10", "SLEBACKGROUND", "", {40, 116, 60, 13}, "", false, true},
    {120, "OKPB", "PUSHBUTTON", "&Save", {40, 135, 60, 12}, "Microsoft Sans Serif", true, false},
};
// clang-format on

class QslMatrixLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::registerProgramClasses();
    defineQslMatrixLayout();
    defineQslMatrixModeLayout();
    owner_ = gui::create<gui::Window>(nullptr);
    owner_->setRect({0, 0, 1200, 900});
    owner_->show(gui::SW_SHOWNORMAL);
  }
  void TearDown() override { gui::destroyAllWindows(); }

  template <class T>
  T* make(const char* className) {
    const Value made = xbase::createInstance(Symbol(className), {Value::checked(*owner_)});
    auto* w = made.isObject() ? dynamic_cast<T*>(made.asObject()) : nullptr;
    if (w) w->show(gui::SW_SHOWNORMAL);
    driver_.drain();
    return w;
  }

  static void checkRows(const gui::Layout& layout, std::span<const MatrixRow> rows) {
    ASSERT_EQ(layout.entries().size(), rows.size());
    std::size_t n = 0;
    for (const MatrixRow& r : rows) {
      SCOPED_TRACE(r.name);
      const gui::Layout::Entry& e = layout.entries()[n++];
      EXPECT_EQ(e.id, r.id) << "creation order";
      gui::Window* c = layout.control(r.id);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->nameSymbol(), Symbol(r.name));
      EXPECT_EQ(c->className(), Symbol(r.className));
      EXPECT_EQ(e.design, gui::dluToPixels(r.dlu));
      EXPECT_EQ(c->isTabStop(), r.tabStop);
      EXPECT_TRUE(c->isEnabled());
      EXPECT_TRUE(c->isVisible());
      EXPECT_EQ(c->hyperLabel() ? c->hyperLabel()->description() : "", "");
      if (!dynamic_cast<gui::Edit*>(c) && !dynamic_cast<grid::Grid*>(c)) {
        EXPECT_EQ(c->caption(), r.text);
      }
      auto* control = dynamic_cast<gui::Control*>(c);
      auto font = control ? gui::fontOfHandle(control->font()) : nullptr;
      if (*r.face) {
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->face, r.face);
        EXPECT_EQ(font->pointSize, 8);
        EXPECT_EQ(font->weight >= gui::FW_BOLD, r.bold);
      } else if (font) {
        EXPECT_EQ(font->face, "MS Shell Dlg");
      }
    }
  }

  gui::test::Driver driver_;
  std::shared_ptr<gui::Window> owner_;
};

TEST_F(QslMatrixLayoutTest, TheMatrixWindowMatchesItsTable) {
  auto* w = make<QSLMATRIX_VO>("QSLMATRIX_VO");
  ASSERT_NE(w, nullptr);
  checkRows(w->layout(), kMatrixRows);
  EXPECT_EQ(w->caption(), "QSL Status for DXCC = DL");
  ASSERT_NE(w->hyperLabel(), nullptr);
  EXPECT_EQ(w->hyperLabel()->name(), Symbol("QSLMATRIX_VO"));
  EXPECT_EQ(w->layout().designSize(), gui::dluToPixels(gui::Size{246, 66}));
  ASSERT_NE(w->BRWQSLMATRIX, nullptr);
  EXPECT_FALSE(w->BRWQSLMATRIX->editable);
  EXPECT_EQ(xbase::get(*w, Symbol("BRWQSLMATRIX")), Value::checked(*w->BRWQSLMATRIX));
  EXPECT_EQ(xbase::get(*w, Symbol("oDCDXCCPB")), Value::checked(*w->oDCDXCCPB));
}

TEST_F(QslMatrixLayoutTest, OnlyTheGridGrowsAndTheButtonsRideOnTheBottomEdge) {
  auto* w = make<QSLMATRIX_VO>("QSLMATRIX_VO");
  ASSERT_NE(w, nullptr);
  const int dx = 120, dy = 70;
  w->setSize({w->size().width + dx, w->size().height + dy});
  driver_.drain();
  const gui::Layout& layout = w->layout();
  for (const MatrixRow& r : kMatrixRows) {
    SCOPED_TRACE(r.name);
    const gui::Rect d = gui::dluToPixels(r.dlu);
    const gui::Rect now = layout.control(r.id)->rect();
    if (r.id == 100)
      EXPECT_EQ(now, (gui::Rect{d.left, d.top, d.width + dx, d.height + dy}));
    else
      EXPECT_EQ(now, (gui::Rect{d.left, d.top + dy, d.width, d.height}));
  }
  // The seven-unit gap between CALL and LOC stays.
  EXPECT_EQ(w->oDCLOCPB->rect().left - (w->oDCCALLPB->rect().left + w->oDCCALLPB->rect().width),
            gui::dluToPixelsX(140) - gui::dluToPixelsX(133));
}

TEST_F(QslMatrixLayoutTest, TheModesDialogMatchesItsTableAndTakesEightUpperCaseCharacters) {
  auto* d = make<QSLMATRIXMODE_VO>("QSLMATRIXMODE_VO");
  ASSERT_NE(d, nullptr);
  checkRows(d->layout(), kModeRows);
  EXPECT_EQ(d->caption(), "QSL Matrix Modes");
  EXPECT_EQ(d->formKeys(), gui::Window::FormKeys::kEnterAndArrows);
  for (auto* field : d->SLEMODE) {
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->picture(), "!!!!!!!!");
    EXPECT_EQ(field->textLimit(), 8);
  }
  d->SLEMODE[0]->setFocus();
  driver_.drain();
  driver_.typeKeys("rttyabcde");
  EXPECT_EQ(d->SLEMODE[0]->currentText(), "RTTYABCD");
  // Nothing follows the dialog's size.
  d->setSize({d->size().width + 50, d->size().height + 50});
  driver_.drain();
  for (const MatrixRow& r : kModeRows)
    EXPECT_EQ(d->layout().control(r.id)->rect(), gui::dluToPixels(r.dlu)) << r.name;
}

}  // namespace
}  // namespace qso
