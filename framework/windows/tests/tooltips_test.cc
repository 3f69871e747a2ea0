/*
 * Asks for tooltips as a window would and checks the text that comes back for tool-bar buttons,
 * tabs and plain controls. Small window classes are registered by name in the fixture, because the
 * code under test finds the status method and the hyperlabel switch by name. Requests that match
 * nothing must give an empty text.
 */
#include "framework/windows/tooltips.h"

#include <gtest/gtest.h>

#include "framework/windows/tests/form_fixture.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/menus.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/toolbar.h"
#include "platform/xbase/class_registry.h"

namespace framework::testing {
namespace {

using xbase::Symbol;

// A window with a menu and a status line, as the browse windows have.
class StatusWindow : public gui::Window {
 public:
  using gui::Window::Window;
  Symbol className() const override { return Symbol("TESTSTATUSWINDOW"); }
  // The descriptions received through STATUSMESSAGE, oldest first.
  std::vector<std::string> status;
};

// A control whose hyperlabel carries the tip.
class LabelTipped : public gui::Window {
 public:
  LabelTipped(gui::Window* owner, int id) : gui::Window(owner, Kind::kChild) { setControlId(id); }
  Symbol className() const override { return Symbol("TESTLABELTIPPED"); }
};

// Two controls of the same class, of which only CALL has a tooltip, so NAME shows the result when
// the layout has no text.
constexpr gui::ControlSpec kTipped[] = {
    {.className = "SINGLELINEEDIT",
     .name = "CALL",
     .id = 200,
     .dlu = {4, 4, 60, 12},
     .tooltip = "The station worked"},
    {.className = "SINGLELINEEDIT", .name = "NAME", .id = 201, .dlu = {4, 20, 60, 12}}};
constexpr gui::LayoutSpec kTippedLayout{.name = "Tipped_vo", .dlu = {100, 40}, .controls = kTipped};

class ToolTipTest : public FormTest {
 protected:
  // STATUSMESSAGE stores the label's description, or "" for a null label. USEHLFORTOOLTIP is true
  // for every LabelTipped, which lets its hyperlabel serve as the tip.
  ToolTipTest() {
    xbase::defineClass<StatusWindow>("TESTSTATUSWINDOW")
        .inherits("WINDOW")
        .method("STATUSMESSAGE", [](StatusWindow& w, gui::HyperLabel* label) {
          w.status.push_back(label ? label->description() : "");
        });
    xbase::defineClass<LabelTipped>("TESTLABELTIPPED")
        .inherits("WINDOW")
        .access("USEHLFORTOOLTIP", [](LabelTipped&) { return true; });
  }
};

TEST_F(ToolTipTest, ToolBarAndTabTipsWithTheCommandInTheStatusLine) {
  auto window = gui::create<StatusWindow>(shell_.get());
  auto menu = std::make_shared<gui::Menu>();
  // The menu item and the tool-bar button share the id 3001; through it the button's description
  // is found in the menu.
  menu->addItem(nullptr, 3001, Symbol("_SEARCH"), {0, "&Search"}).description = "Searches the log";
  window->setMenu(menu);
  auto bar = gui::create<gui::ToolBar>(window.get());
  bar->appendButton(1, 3001, "Search");
  EXPECT_EQ(PROCESSTOOLTIP(*window, {bar->handle(), 3001}), "Search");
  // One request does two things: it returns the button's tip and sends the menu item's description
  // to the window.
  EXPECT_EQ(window->status, std::vector<std::string>{"Searches the log"});

  auto tabs = gui::create<gui::TabControl>(window.get(), 10);
  tabs->appendTab(Symbol("PAGEQSL"), "QSL");
  tabs->addTipText(Symbol("PAGEQSL"), "Cards sent and received");
  // For a tab control the id is the index of the tab, so 0 means PAGEQSL.
  EXPECT_EQ(PROCESSTOOLTIP(*window, {tabs->handle(), 0}), "Cards sent and received");
  EXPECT_EQ(PROCESSTOOLTIP(*window, {tabs->handle(), 5}), "");  // no such tab, no control 5
}

TEST_F(ToolTipTest, ControlsByIdOrHandleWithTheirTipOrHyperlabel) {
  auto form = gui::create<gui::DataWindow>(shell_.get(), &kTippedLayout);
  gui::Window* call = form->layout().control(Symbol("CALL"));
  gui::Window* name = form->layout().control(Symbol("NAME"));
  EXPECT_EQ(PROCESSTOOLTIP(*form, {form->handle(), 200}), "The station worked");
  // The same control is asked for by handle instead of by id and must give the same tip.
  EXPECT_EQ(PROCESSTOOLTIP(*form, {form->handle(), call->handle(), true}), "The station worked");
  EXPECT_EQ(PROCESSTOOLTIP(*form, {form->handle(), name->handle(), true}), "");
  EXPECT_EQ(PROCESSTOOLTIP(*form, {form->handle(), 999}), "");
  EXPECT_EQ(PROCESSTOOLTIP(*form, {form->handle(), 0xFFFFFF, true}), "");  // a window gone

  // This control is made by hand and isn't one of the layout's, so no layout tooltip applies and
  // the description of its hyperlabel is used.
  auto labelled = gui::create<LabelTipped>(form.get(), 300);
  labelled->setHyperLabel(
      std::make_shared<gui::HyperLabel>(Symbol("QTH"), "QTH", "Where the station is"));
  EXPECT_EQ(PROCESSTOOLTIP(*form, {form->handle(), 300}), "Where the station is");
}

}  // namespace
}  // namespace framework::testing
