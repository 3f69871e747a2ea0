/*
 * Drives a tab strip with four tabs, A to D, through keys, clicks and direct calls, and checks
 * which tab is selected, which tabs are disabled and which pages are made. The fixture registers a
 * window class by name, so that the strip can reach the window's hook and its current field. Later
 * tests build strips of their own, with a tab named after a registered page class, to check where
 * pages are placed and when the owner is told of them.
 */
#include "framework/windows/tabstandard.h"

#include <gtest/gtest.h>

#include "framework/windows/tabwindow.h"
#include "framework/windows/tests/form_fixture.h"
#include "platform/gui/recording_canvas.h"
#include "platform/xbase/class_registry.h"

namespace framework::testing {
namespace {

using xbase::Symbol;
using xbase::Value;

// Windows virtual-key codes, in the form pressKey() takes them.
constexpr int kHome = 36;
constexpr int kEnd = 35;
constexpr int kLeft = 37;
constexpr int kRight = 39;

// A window whose tab strip hook notes the field it is given.
class EntryWindow : public DTAWINDOW {
 public:
  // The strip is kept as a raw pointer, so it is good only as long as the surface that owns it
  // keeps the control. Each tab uses one letter for both its symbol and its caption, and the tests
  // expect A, the first one added, to be selected at the start.
  explicit EntryWindow(gui::Window* owner) : DTAWINDOW(owner) {
    tabs = gui::create<TABSTANDARD>(&surface(), 300).get();
    tabs->setRect({4, 4, 400, 120});
    tabs->show(gui::SW_SHOW);
    for (const char* name : {"A", "B", "C", "D"}) tabs->appendTab(Symbol(name), name);
  }
  // Must equal the name given to defineClass in TabTest, since calls by name look the methods up
  // under it.
  Symbol className() const override {
    static const Symbol name("TESTENTRYWINDOW");
    return name;
  }
  // Keeps one entry for each call, so the tests can check both how often the hook ran and what it
  // was given.
  void SELTABCI(Value field) { hooked.push_back(field); }
  Value curEditField() const { return Value("CALLFIELD"); }
  TABSTANDARD* tabs;
  std::vector<Value> hooked;
};

class TabTest : public FormTest {
 protected:
  // The class is defined before any window of it exists. GETCUREDITFIELD supplies the value
  // "CALLFIELD" that later turns up as the argument of SELTABCI.
  TabTest() {
    xbase::defineClass<EntryWindow>("TESTENTRYWINDOW")
        .inherits("DTAWINDOW")
        .method("SELTABCI", &EntryWindow::SELTABCI)
        .access("GETCUREDITFIELD", &EntryWindow::curEditField);
    window_ = gui::create<EntryWindow>(shell_.get());
    window_->setRect({0, 0, 500, 300});
    window_->show(gui::SW_SHOWNORMAL);
    tabs_ = window_->tabs;
  }

  Symbol selected() const { return tabs_->selectedTab(); }
  // A key goes to the window with the focus, so the strip takes the focus first.
  void key(int vk) {
    tabs_->setFocus();
    driver_.pressKey(vk);
  }
  // A click in the middle of the tab, in framework coordinates (y up).
  void clickTab(const char* name) {
    // itemRect() counts y downwards from the top, while the driver counts upwards from the bottom.
    // In this strip, 120 high, a tab with top 2 and height 20 has its middle at 12 from the top,
    // which gives y = 120 - 12 = 108.
    const gui::Rect r = tabs_->itemRect(tabs_->tabIndex(Symbol(name)));
    driver_.click(*tabs_, {r.left + r.width / 2, tabs_->size().height - (r.top + r.height / 2)});
  }

  std::shared_ptr<EntryWindow> window_;
  TABSTANDARD* tabs_ = nullptr;
};

TEST_F(TabTest, KeysSkipDisabledTabsWithoutWrapping) {
  struct Case {
    const char* from;
    std::vector<const char*> disabled;
    int key;
    const char* expected;
  };
  // Each case starts on a tab, disables others, presses one key and names the tab expected
  // afterwards. From D with C and B disabled, Left passes over both and lands on A.
  const Case cases[] = {
      {"D", {}, kRight, "D"},          // last tab: stays
      {"A", {}, kLeft, "A"},           // first tab: stays
      {"A", {"B"}, kRight, "C"},       // skips the disabled next tab
      {"B", {"C", "D"}, kRight, "B"},  // none enabled after it
      {"D", {"C", "B"}, kLeft, "A"},   // skips back
      {"C", {"A"}, kHome, "B"},        // first enabled
      {"B", {"D"}, kEnd, "C"},         // last enabled
      {"B", {}, kHome, "A"},          {"B", {}, kEnd, "D"},
  };
  for (const Case& c : cases) {
    // Clears what the previous case disabled; no tab bears the name "-", so none is singled out.
    tabs_->ENABLEALLEX(Value(Symbol("-")));
    // Select before disabling: disabling the selected tab moves the selection, which would spoil
    // the starting point.
    tabs_->SELECTTAB(Symbol(c.from));
    for (const char* d : c.disabled) tabs_->DISABLE(Value(Symbol(d)));
    key(c.key);
    EXPECT_EQ(selected(), Symbol(c.expected)) << c.from << " key " << c.key;
    EXPECT_TRUE(tabs_->hasFocus());
  }
}

TEST_F(TabTest, ClickOnADisabledTabRunsTheHookButKeepsTheSelection) {
  tabs_->DISABLE(Value(Symbol("C")));
  clickTab("C");
  EXPECT_EQ(selected(), Symbol("A"));
  // The hook runs once for the click although the tab is disabled, and its argument is the
  // window's GETCUREDITFIELD.
  ASSERT_EQ(window_->hooked.size(), 1u);
  EXPECT_EQ(window_->hooked[0], Value("CALLFIELD"));
  clickTab("B");
  EXPECT_EQ(selected(), Symbol("B"));
  EXPECT_EQ(window_->hooked.size(), 2u);
}

TEST_F(TabTest, DisablingKeepsTheListConsistent) {
  tabs_->SELECTTAB(Symbol("B"));
  tabs_->DISABLE(Value(Symbol("C")));
  // A second disabling of C adds no duplicate, and a value that is not a symbol is ignored, so the
  // list still holds C once.
  tabs_->DISABLE(Value(Symbol("C")));
  tabs_->DISABLE(Value("not a symbol"));
  EXPECT_EQ(tabs_->disabledTabs(), std::vector<Symbol>{Symbol("C")});
  EXPECT_FALSE(tabs_->ISENABLED(Value(Symbol("C"))));
  // A value that is not a symbol names no tab and counts as not enabled.
  EXPECT_FALSE(tabs_->ISENABLED(Value(3)));
  EXPECT_TRUE(tabs_->ISENABLED(Value(Symbol("D"))));
  // The screen shows the disabled tab grey.
  EXPECT_FALSE(tabs_->tabEnabled(tabs_->tabIndex(Symbol("C"))));
  EXPECT_TRUE(tabs_->tabEnabled(tabs_->tabIndex(Symbol("D"))));

  // Disabling the selected tab selects the first enabled one.
  tabs_->DISABLE(Value(Symbol("B")));
  // With B and C disabled, the first enabled tab from the left is A.
  EXPECT_EQ(selected(), Symbol("A"));
  tabs_->DISABLE(Value(Symbol("A")));
  // Now A, B and C are disabled, which leaves only D.
  EXPECT_EQ(selected(), Symbol("D"));

  // Deleting a tab also takes it off the disabled list. The rest keep the order in which they were
  // disabled, B before A.
  EXPECT_TRUE(tabs_->DELETETAB(Value(Symbol("C"))));
  EXPECT_FALSE(tabs_->DELETETAB(Value("C")));
  EXPECT_EQ(tabs_->disabledTabs(), (std::vector<Symbol>{Symbol("B"), Symbol("A")}));

  tabs_->ENABLEALLEX(Value(Symbol("-")));
  EXPECT_TRUE(tabs_->tabEnabled(tabs_->tabIndex(Symbol("A"))));
  tabs_->SELECTTAB(Symbol("B"));
  // The selected tab is spared: B stays enabled, C is already deleted, so A and D are listed in
  // tab order.
  tabs_->DISABLEALLEX();
  EXPECT_EQ(tabs_->disabledTabs(), (std::vector<Symbol>{Symbol("A"), Symbol("D")}));
  // Everything disabled: the selection stays where it is.
  tabs_->DISABLE(Value(Symbol("B")));
  EXPECT_EQ(selected(), Symbol("B"));
  // Deleting all tabs empties the disabled list as well, so no name outlives its tab.
  EXPECT_TRUE(tabs_->DELETEALLTABS());
  EXPECT_TRUE(tabs_->disabledTabs().empty());
}

TEST_F(TabTest, DisabledTabsArePaintedGrey) {
  tabs_->DISABLE(Value(Symbol("C")));
  gui::RecordingCanvas canvas({tabs_->size().width, tabs_->size().height});
  tabs_->paintTo(canvas);
  std::vector<const gui::Op*> texts = canvas.opsOf(gui::OpKind::kTextOut);
  // Only the disabled tab leaves a text operation on the canvas; the three enabled ones add none.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "C");
  EXPECT_EQ(texts[0]->textColor, gui::sysColor(gui::COLOR_GRAYTEXT));
}

TEST_F(TabTest, TextsPaddingAndHitTest) {
  EXPECT_TRUE(tabs_->CHANGETABTEXT(Symbol("B"), "Bravo"));
  EXPECT_EQ(tabs_->GETTABTEXT(Symbol("B")), "Bravo");
  // An empty text and an unknown tab are both refused with false, and asking for the text of an
  // unknown tab gives "".
  EXPECT_FALSE(tabs_->CHANGETABTEXT(Symbol("B"), ""));
  EXPECT_FALSE(tabs_->CHANGETABTEXT(Symbol("Z"), "Zulu"));
  EXPECT_EQ(tabs_->GETTABTEXT(Symbol("Z")), "");
  const gui::Rect before = tabs_->itemRect(1);
  // Both values must be usable: a string as the width is refused and the tabs keep their size.
  EXPECT_FALSE(tabs_->PADTABS(Value("wide"), Value(3)));
  EXPECT_EQ(tabs_->itemRect(1), before);
  EXPECT_TRUE(tabs_->PADTABS(Value(12), Value(3)));
  EXPECT_GT(tabs_->itemRect(1).width, before.width);
  const gui::Rect r = tabs_->itemRect(2);
  // The position is in the coordinates of itemRect(), so y is not turned round here as it is in
  // clickTab(). A point on no tab gives the empty symbol.
  EXPECT_EQ(tabs_->GETSYMITEMFROMPOS({r.left + 1, r.top + 1}), Symbol("C"));
  EXPECT_EQ(tabs_->GETSYMITEMFROMPOS({390, 110}), Symbol());
  EXPECT_EQ(tabs_->SEARCHTAB(Value("x")), Symbol());
}

// A missing page class doesn't block the selection: the tab becomes current, only its page is
// null.
TEST_F(TabTest, ATabNamingNoPageClassGetsNoPage) {
  tabs_->SELECTTAB(Symbol("B"));
  EXPECT_EQ(selected(), Symbol("B"));
  EXPECT_EQ(tabs_->currentTab(), Symbol("B"));
  EXPECT_EQ(tabs_->currentPage(), nullptr);
}

// The tab's symbol is also the class name of its page, so this name, the defineClass name and the
// tab symbol must agree.
class TestPage : public gui::Window {
 public:
  using gui::Window::Window;
  Symbol className() const override {
    static const Symbol name("TESTTABPAGE");
    return name;
  }
};

TEST_F(TabTest, PagesLeaveTheTabStripFreeAtTheTopOrAtTheBottom) {
  xbase::defineClass<TestPage>("TESTTABPAGE")
      .inherits("WINDOW")
      .factory([](gui::Window* owner, Value) { return gui::create<TestPage>(owner).get(); });
  // The room the page leaves for the tabs: the tab height plus a margin of 2.
  const int strip = gui::TabControl::kTabHeight + 2;
  for (std::uint32_t style : {0u, gui::TCS_BOTTOM}) {
    SCOPED_TRACE(style);
    auto tabs = gui::create<TABSTANDARD>(&window_->surface(), 301, style);
    tabs->setRect({10, 20, 300, 150});
    tabs->appendTab(Symbol("TESTTABPAGE"), "Page");
    tabs->CREATEPAGE(Symbol("TESTTABPAGE"), &window_->surface());
    gui::Window* page = tabs->GETPAGESYM(Symbol("TESTTABPAGE"));
    ASSERT_NE(page, nullptr);
    // The strip's rectangle is {10, 20, 300, 150}. With a margin of 2 on each side the page has
    // left 10 + 2 = 12 and width 300 - 4 = 296. Its top is 20 + strip below tabs at the top, or 20
    // + 2 = 22 above tabs at the bottom; the height is the same for both.
    EXPECT_EQ(page->rect(), (gui::Rect{12, style ? 22 : 20 + strip, 296, 150 - strip - 2}));
    tabs->destroy();
  }
}

TEST_F(TabTest, TheOwnerLearnsOfEveryPageMadeHoweverItWasAskedFor) {
  xbase::defineClass<TestPage>("TESTTABPAGE")
      .inherits("WINDOW")
      .factory([](gui::Window* owner, Value) { return gui::create<TestPage>(owner).get(); });
  auto tabs = gui::create<TABSTANDARD>(&window_->surface(), 302);
  tabs->setRect({10, 20, 300, 150});
  tabs->appendTab(Symbol("A"), "None");
  tabs->appendTab(Symbol("TESTTABPAGE"), "Page");
  std::vector<std::pair<Symbol, gui::Window*>> made;
  // The callback runs while the page is still hidden, so the owner can prepare it before it is
  // seen.
  tabs->onPageMade([&](Symbol name, gui::Window& page) {
    EXPECT_FALSE(page.isVisible());
    made.emplace_back(name, &page);
  });
  tabs->CHECKPAGE(Symbol("A"));  // no such page class
  EXPECT_TRUE(made.empty());
  tabs->SELECTTAB(Symbol("TESTTABPAGE"));
  // The selection has already made the page, so this check finds it and the callback doesn't run
  // again.
  tabs->CHECKPAGE(Symbol("TESTTABPAGE"));
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].first, Symbol("TESTTABPAGE"));
  EXPECT_EQ(made[0].second, tabs->GETPAGESYM(Symbol("TESTTABPAGE")));
  EXPECT_TRUE(made[0].second->isVisible());
  tabs->destroy();
}

}  // namespace
}  // namespace framework::testing
