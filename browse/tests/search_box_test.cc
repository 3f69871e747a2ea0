// The toolbar search box hands the focus to the grid on Enter or Tab and keeps its text; on a
// form Enter reaches the form's FOCUSTOBROWSER once; every other key edits as in any field.
#include "browse/search_box.h"

#include "browse/tests/browse_fixture.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/toolbar.h"
#include "platform/xbase/class_registry.h"

namespace browse {
namespace {

using xbase::Symbol;

// A grid window with a tab control whose page 1 is the grid page, as the log editor has.
class TabbedWindow : public framework::DTAWINDOW {
 public:
  explicit TabbedWindow(gui::Window* owner) : DTAWINDOW(owner) {
    tabs = gui::create<gui::TabControl>(&surface(), 200).get();
    tabs->setRect({0, 30, 300, 200});
    for (const char* name : {"PAGE1", "PAGE2"}) {
      auto page = gui::create<gui::Window>(tabs);
      page->setTabStop(true);
      tabs->appendTab(Symbol(name), name, page.get());
    }
    tabs->show(gui::SW_SHOWNA);
  }
  Symbol className() const override {
    static const Symbol name("TABBEDWINDOW");
    return name;
  }
  gui::TabControl* tabs = nullptr;
};

// A form with a search box on it and FOCUSTOBROWSER.
class SearchForm : public framework::DTAWINDOW {
 public:
  using DTAWINDOW::DTAWINDOW;
  Symbol className() const override {
    static const Symbol name("SEARCHFORM");
    return name;
  }
  int focusCalls = 0;
};

class SearchBoxTest : public testing::BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    xbase::defineClass<TabbedWindow>("TABBEDWINDOW")
        .inherits("DTAWINDOW")
        .access("TABCONTROL", [](TabbedWindow& w) { return w.tabs; });
    xbase::defineClass<SearchForm>("SEARCHFORM")
        .inherits("DTAWINDOW")
        .method("FOCUSTOBROWSER", [](SearchForm& f) { ++f.focusCalls; });
  }
  // A box on the toolbar of `window`, focused, with "DL" typed.
  SUCHE_SINGLELINEEDIT& boxOn(gui::Window& window) {
    auto bar = gui::create<gui::ToolBar>(&window);
    bar->show(gui::SW_SHOWNA);
    auto box = gui::create<SUCHE_SINGLELINEEDIT>(bar.get(), 0, gui::Rect{300, 4, 80, 21},
                                                 gui::ES_AUTOHSCROLL | gui::ES_UPPERCASE);
    box->show(gui::SW_SHOWNA);
    box->setFocus();
    driver.typeKeys("dl");
    return *box;
  }
};

TEST_F(SearchBoxTest, EnterOrTabInAToolbarMovesTheFocusToTheGridPageAndKeepsTheText) {
  struct Case {
    int key;
    gui::test::Modifiers modifiers;
  } cases[] = {{gui::VK_RETURN, {}},
               {gui::VK_TAB, {}},
               {gui::VK_TAB, {.shift = true}},
               {gui::VK_RETURN, {.control = true}}};
  for (const Case& c : cases) {
    auto window = gui::create<TabbedWindow>(shell.get());
    window->show(gui::SW_SHOWNORMAL);
    window->tabs->selectIndex(1);
    SUCHE_SINGLELINEEDIT& box = boxOn(*window);
    EXPECT_EQ(box.currentText(), "DL");
    driver.pressKey(c.key, c.modifiers);
    EXPECT_EQ(window->tabs->selectedIndex(), 0) << c.key;
    EXPECT_TRUE(window->tabs->tabPage(0)->hasFocus()) << c.key;
    EXPECT_EQ(box.currentText(), "DL");
    EXPECT_EQ(box.focusSelect(), gui::Edit::FocusSelect::kTrimmed);
    window->ENDWINDOW();
  }
}

TEST_F(SearchBoxTest, AWindowWithoutGridAccessKeepsTheFocusAndOtherKeysEdit) {
  auto window = gui::create<SearchForm>(shell.get());
  window->show(gui::SW_SHOWNORMAL);
  SUCHE_SINGLELINEEDIT& box = boxOn(*window);
  driver.pressKey(gui::VK_RETURN);
  EXPECT_TRUE(box.hasFocus());
  driver.pressKey(gui::VK_LEFT);
  driver.typeKeys("x");
  driver.pressKey(gui::VK_BACK);
  driver.typeKeys("k");
  EXPECT_EQ(box.currentText(), "DKL");
  EXPECT_EQ(window->focusCalls, 0);
}

TEST_F(SearchBoxTest, EnterInABoxOnAFormCallsFocusToBrowserOnce) {
  auto form = gui::create<SearchForm>(shell.get());
  auto box = gui::create<SUCHE_SINGLELINEEDIT>(&form->surface(), 300, gui::Rect{10, 10, 80, 21});
  box->show(gui::SW_SHOWNA);
  form->show(gui::SW_SHOWNORMAL);
  box->setFocus();
  driver.typeKeys("NY");
  driver.pressKey(gui::VK_RETURN);
  EXPECT_EQ(form->focusCalls, 1);
  EXPECT_EQ(box->currentText(), "NY");
}

}  // namespace
}  // namespace browse
