/*
 * Drives a tab control whose owner window records each notification code and can refuse a change
 * of selection. The fixture appends three tabs, each with a page window belonging to the same
 * owner, and the tests compare the selected tab with the page that is visible. They reach the
 * control through its C++ methods, by name through the object model, with simulated keys and
 * clicks, and with native messages.
 */
#include "platform/gui/tabcontrol.h"

#include <gtest/gtest.h>

#include "platform/gui/controls_view_classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/tests/recording_window.h"
#include "platform/xbase/object_model.h"

namespace gui {
namespace {

using xbase::Symbol;
using xbase::Value;

// Makes the page of a tab on its first selection, counting how often it is asked.
class LazyTabs : public TabControl {
 public:
  using TabControl::TabControl;
  int created = 0;

 protected:
  // The local shared_ptr ends on return, so the raw pointer relies on the window staying alive
  // without it.
  Window* createPage(int index) override {
    ++created;
    auto page = create<Window>(owner());
    page->setCaption(tabName(index).str());
    return page.get();
  }
};

class TabControlTest : public ::testing::Test {
 protected:
  TabControlTest() {
    registerViewClasses();
    owner_ = create<RecWindow>(log_, "owner");
    owner_->watch = {WM_NOTIFY};
    owner_->onMessage = [this](const Message& m) -> std::optional<std::int64_t> {
      if (m.msg != WM_NOTIFY) return std::nullopt;
      // lParam is the address of a NotifyHeader just for WM_NOTIFY, so the message test above must
      // come before this cast.
      int code = reinterpret_cast<const NotifyHeader*>(m.lParam)->code;
      codes_.push_back(code);
      // The condition covers both tests: the answer is 1, a refusal, when the code is
      // TCN_SELCHANGING and refuse_ is set, and 0 otherwise.
      return code == TCN_SELCHANGING && refuse_ ? 1 : 0;
    };
    owner_->setRect({0, 0, 400, 300});
    owner_->show(SW_SHOWNORMAL);
    tabs_ = create<LazyTabs>(owner_.get(), 100);
    tabs_->setRect({0, 0, 400, 300});
    tabs_->show(SW_SHOW);
    for (const char* name : {"ONE", "TWO", "THREE"}) {
      pages_.push_back(create<Window>(owner_.get()));
      tabs_->appendTab(Symbol(name), std::string("&") + name, pages_.back().get());
    }
    // Each test starts with no codes, whatever the setup has raised.
    codes_.clear();
  }

  // One flag per page in tab order, so a single comparison shows both that the right page is
  // visible and that the others are hidden.
  std::vector<bool> shown() const {
    std::vector<bool> v;
    for (auto& p : pages_) v.push_back(p->isVisible());
    return v;
  }

  // Members end in reverse order, so the log outlives the driver and the windows that write to it.
  Log log_;
  test::Driver driver_;
  std::shared_ptr<RecWindow> owner_;
  std::shared_ptr<LazyTabs> tabs_;
  std::vector<std::shared_ptr<Window>> pages_;
  std::vector<int> codes_;
  bool refuse_ = false;
};

TEST_F(TabControlTest, NamesIndexesAndPages) {
  EXPECT_EQ(tabs_->tabCount(), 3);
  // Names are found whatever their case; an unknown or empty name gives -1, and an index outside 0
  // to 2 gives an empty name.
  EXPECT_EQ(tabs_->tabIndex(Symbol("two")), 1);
  EXPECT_EQ(tabs_->tabIndex(Symbol("FOUR")), -1);
  EXPECT_EQ(tabs_->tabIndex(Symbol()), -1);
  EXPECT_TRUE(tabs_->tabName(3).empty());
  EXPECT_TRUE(tabs_->tabName(-1).empty());
  EXPECT_EQ(tabs_->tabPage(2), pages_[2].get());
  // A name already in use is refused, which keeps lookups by name unambiguous.
  EXPECT_FALSE(tabs_->appendTab(Symbol("ONE"), "again"));
  // The first tab appended is selected and its page shown, without asking the owner.
  EXPECT_EQ(tabs_->selectedTab(), Symbol("ONE"));
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));

  xbase::Array pages = tabs_->pages();
  ASSERT_EQ(pages.size(), 3u);
  // Array positions count from 1 here, so entry 2 is the tab at index 1, with its name first and
  // its page third.
  EXPECT_EQ(pages.at(2).asArray().at(1).asSymbol(), Symbol("TWO"));
  EXPECT_EQ(pages.at(2).asArray().at(3).asObject(), pages_[1].get());
}

TEST_F(TabControlTest, SelectionShowsThePageAndTheOwnerMayRefuse) {
  EXPECT_TRUE(tabs_->selectTab(Symbol("THREE")));
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(tabs_->currentPage(), pages_[2].get());
  EXPECT_EQ(codes_, (std::vector<int>{TCN_SELCHANGING, TCN_SELCHANGE}));

  refuse_ = true;
  codes_.clear();
  EXPECT_FALSE(tabs_->selectTab(Symbol("ONE")));
  EXPECT_FALSE(tabs_->setCurrentPage(pages_[0].get()));
  EXPECT_EQ(tabs_->selectedTab(), Symbol("THREE"));
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  // Each refused attempt, by name or by page, sends the question but no TCN_SELCHANGE, so two
  // attempts leave two codes.
  EXPECT_EQ(codes_, (std::vector<int>{TCN_SELCHANGING, TCN_SELCHANGING}));
  EXPECT_FALSE(tabs_->selectTab(Symbol("NONE")));
}

TEST_F(TabControlTest, KeysMoveWithoutWrappingAndAClickSelects) {
  tabs_->setFocus();
  // The cases build on each other: every key starts from the tab the previous one left. Left on
  // ONE and the third Right on THREE stay where they are.
  struct Case {
    int key;
    const char* expected;
  } cases[] = {{VK_LEFT, "ONE"},    {VK_RIGHT, "TWO"}, {VK_RIGHT, "THREE"},
               {VK_RIGHT, "THREE"}, {VK_HOME, "ONE"},  {VK_END, "THREE"}};
  for (const Case& c : cases) {
    driver_.pressKey(c.key);
    EXPECT_EQ(tabs_->selectedTab(), Symbol(c.expected)) << c.key;
  }
  // The key is reported before any selection code, even though this first Left moves nothing.
  EXPECT_EQ(codes_.front(), TCN_KEYDOWN);

  Rect second = tabs_->itemRect(1);
  EXPECT_EQ(tabs_->hitTest({second.left + 1, second.top + 1}), 1);
  // A point inside the control but on no tab gives -1.
  EXPECT_EQ(tabs_->hitTest({399, 299}), -1);
  // itemRect() counts y down from the top while the click takes y counted upward, so the point is
  // flipped within the control's height.
  Point p = flipY({second.left + 2, second.top + 2}, tabs_->rect().height);
  EXPECT_TRUE(driver_.click(*tabs_, p));
  EXPECT_EQ(tabs_->selectedTab(), Symbol("TWO"));
}

TEST_F(TabControlTest, AFirstSelectionCreatesAMissingPageOnce) {
  tabs_->appendTab(Symbol("LAZY"), "Lazy");
  EXPECT_EQ(tabs_->tabPage(3), nullptr);
  EXPECT_TRUE(tabs_->selectTab(Symbol("LAZY")));
  Window* page = tabs_->currentPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->caption(), "LAZY");
  EXPECT_TRUE(page->isVisible());
  tabs_->selectTab(Symbol("ONE"));
  tabs_->selectTab(Symbol("LAZY"));
  // Coming back to the tab finds the page stored by the first selection, so createPage() is not
  // asked again.
  EXPECT_EQ(tabs_->created, 1);
  EXPECT_EQ(tabs_->currentPage(), page);
}

TEST_F(TabControlTest, DeletingKeepsThePageAliveAndMovesTheSelection) {
  // TWO is selected at index 1 when it is deleted. THREE slides from index 2 to 1 and takes over
  // the selection, while the page of TWO is hidden but not destroyed.
  tabs_->selectTab(Symbol("TWO"));
  EXPECT_TRUE(tabs_->deleteTab(Symbol("TWO")));
  EXPECT_FALSE(tabs_->deleteTab(Symbol("TWO")));
  EXPECT_TRUE(pages_[1]->alive());
  EXPECT_FALSE(pages_[1]->isVisible());
  EXPECT_EQ(tabs_->selectedTab(), Symbol("THREE"));  // the tab now at its place
  EXPECT_EQ(tabs_->tabIndex(Symbol("THREE")), 1);

  tabs_->deleteAllTabs();
  EXPECT_EQ(tabs_->tabCount(), 0);
  EXPECT_EQ(tabs_->selectedIndex(), -1);
  EXPECT_EQ(tabs_->currentPage(), nullptr);
  EXPECT_FALSE(pages_[2]->isVisible());
}

TEST_F(TabControlTest, TextsImagesTipsAndPadding) {
  // An argument that is not a number refuses the whole call, so the padding keeps its default of 6
  // by 3.
  EXPECT_FALSE(tabs_->padTabs(Value("x"), Value(1)));
  EXPECT_EQ(tabs_->padding(), (Size{6, 3}));
  EXPECT_TRUE(tabs_->padTabs(Value(10), Value(4)));
  EXPECT_EQ(tabs_->padding(), (Size{10, 4}));

  EXPECT_FALSE(tabs_->setTabText(-1, "x"));
  EXPECT_TRUE(tabs_->setTabText(0, std::string(200, 'a')));
  // A text that is too long is cut and still counts as set: 200 characters become 127.
  EXPECT_EQ(tabs_->tabText(0).size(), 127u);
  EXPECT_EQ(tabs_->tabText(1), "&TWO");

  EXPECT_TRUE(tabs_->setTabImage(Symbol("TWO"), 3));
  EXPECT_EQ(tabs_->tabImage(Symbol("TWO")), 3);
  EXPECT_TRUE(tabs_->setTabImage(Symbol("TWO"), 0));
  EXPECT_EQ(tabs_->tabImage(Symbol("TWO")), 0);
  EXPECT_FALSE(tabs_->setTabImage(Symbol("NONE"), 1));
  EXPECT_TRUE(tabs_->addTipText(Symbol("ONE"), "First page"));
  EXPECT_EQ(tabs_->tipText(Symbol("ONE")), "First page");
}

TEST_F(TabControlTest, ByNameAndNativeMessages) {
  EXPECT_EQ(xbase::send(*tabs_, Symbol("GETTABINDEX"), {Value(Symbol("THREE"))}).asNumber(), 2);
  EXPECT_EQ(xbase::send(*tabs_, Symbol("GETTABINDEX"), {Value(Symbol("X"))}).asNumber(), -1);
  EXPECT_TRUE(xbase::send(*tabs_, Symbol("SELECTTAB"), {Value(Symbol("TWO"))}).asLogic());
  EXPECT_EQ(xbase::get(*tabs_, Symbol("SELECTEDTAB")).asSymbol(), Symbol("TWO"));
  EXPECT_EQ(xbase::get(*tabs_, Symbol("TABCOUNT")).asNumber(), 3);
  // Assigning a page object selects the tab that holds it, here index 0, which is the old
  // selection TCM_SETCURSEL returns below.
  xbase::set(*tabs_, Symbol("CURRENTPAGE"), pages_[0]->value());
  EXPECT_EQ(tabs_->selectedIndex(), 0);

  EXPECT_EQ(driver_.send(*tabs_, TCM_GETITEMCOUNT), 3);
  EXPECT_EQ(driver_.send(*tabs_, TCM_SETCURSEL, 2), 0);  // no notification, old selection back
  EXPECT_EQ(driver_.send(*tabs_, TCM_GETCURSEL), 2);
  // An index past the last tab also answers -1.
  EXPECT_EQ(driver_.send(*tabs_, TCM_SETCURSEL, 7), -1);
}

}  // namespace
}  // namespace gui
