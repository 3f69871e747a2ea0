#include "framework/menu_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"

namespace framework {
namespace {

using gui::Menu;
using xbase::Symbol;

// A bar pop-up holding items, a separator and a pop-up whose items share its event name.
std::shared_ptr<Menu> logMenu() {
  auto m = std::make_shared<Menu>();
  gui::MenuItem& file = m->addPopup(nullptr, 100, Symbol("_FILE"), {0, "&File"});
  m->addItem(&file, 101, Symbol("_OPEN"), {0, "&Open"});
  m->addSeparator(&file);
  gui::MenuItem& report = m->addPopup(&file, 110, Symbol("_REPORT"), {0, "&Report"});
  m->addItem(&report, 111, Symbol("_REPORT"), {0, "&QSO report"});
  m->addItem(&report, 112, Symbol("_LABELS"), {0, "&Labels"});
  m->addItem(nullptr, 200, Symbol("_HELP"), {0, "&Help"});
  return m;
}

std::vector<int> greyIds(const Menu& m) {
  std::vector<int> ids;
  for (const gui::MenuItem* item : m.items())
    if (item->id() != 0 && !item->enabled()) ids.push_back(item->id());
  return ids;
}

TEST(MenuGetId, FindsItemsInSubMenusByEventName) {
  auto m = logMenu();
  EXPECT_EQ(MENUGETID(m.get(), Symbol("_labels")), 112);  // two levels down, any case
  EXPECT_EQ(MENUGETID(m.get(), Symbol("_HELP")), 200);
  EXPECT_EQ(MENUGETID(m.get(), Symbol("_REPORT")), 110);  // the one registered first
  EXPECT_EQ(MENUGETID(m.get(), Symbol("_NOTHERE")), 0);
  EXPECT_EQ(MENUGETID(m.get(), Symbol()), 0);  // the separator's empty name finds nothing
  EXPECT_EQ(MENUGETID(nullptr, Symbol("_HELP")), 0);
}

TEST(MenuEnableAll, AllButLeftOutOrOnlyTheNamed) {
  auto m = logMenu();
  MENUENABLEALL(m.get(), false);
  EXPECT_EQ(greyIds(*m), (std::vector<int>{100, 101, 110, 111, 112, 200}));
  MENUENABLEALL(m.get());
  EXPECT_TRUE(greyIds(*m).empty());

  const std::vector<Symbol> leaveOut{Symbol("_FILE"), Symbol("_REPORT")};
  MENUENABLEALL(m.get(), false, {}, leaveOut);  // every item carrying a left-out name stays
  EXPECT_EQ(greyIds(*m), (std::vector<int>{101, 112, 200}));
  MENUENABLEALL(m.get());

  // A list to treat: names without an item are skipped, the left-out list is not used.
  const std::vector<Symbol> treat{Symbol("_NOTHERE"), Symbol("_OPEN"), Symbol("_REPORT")};
  MENUENABLEALL(m.get(), false, treat, leaveOut);
  EXPECT_EQ(greyIds(*m), (std::vector<int>{101, 110}));
  MENUENABLEALL(m.get(), true, treat);
  EXPECT_TRUE(greyIds(*m).empty());

  MENUENABLEALL(nullptr, false);  // no menu: nothing to do
}

TEST(MenuStates, CheckedAndEnabledCompareTheWholeStateWord) {
  struct Case {
    bool check, grey;
    bool isChecked, isEnabled;
  };
  for (const Case c : {Case{false, false, false, true}, Case{true, false, true, false},
                       Case{true, true, false, false}, Case{false, true, false, false}}) {
    auto m = logMenu();
    m->checkItem(101, c.check);
    m->enableItem(101, !c.grey);
    SCOPED_TRACE(::testing::Message() << "checked " << c.check << ", grey " << c.grey);
    EXPECT_EQ(MENUISCHECKED(m.get(), Symbol("_OPEN")), c.isChecked);
    EXPECT_EQ(MENUISENABLED(m.get(), Symbol("_OPEN")), c.isEnabled);
  }

  // A name without an item asks for command id 0: only a plain item of id 0 answers TRUE.
  auto m = logMenu();
  EXPECT_FALSE(MENUISENABLED(m.get(), Symbol("_NOTHERE")));  // separators have no id
  EXPECT_FALSE(MENUISCHECKED(m.get(), Symbol("_NOTHERE")));
  m->addItem(nullptr, 0, Symbol("_UNNUMBERED"), {0, "Unnumbered"});
  EXPECT_TRUE(MENUISENABLED(m.get(), Symbol("_NOTHERE")));
  EXPECT_FALSE(MENUISENABLED(nullptr, Symbol("_OPEN")));
}

TEST(MenuEnableAll, GreyItemsCannotBeChosen) {
  gui::test::Driver driver;
  auto w = gui::create<gui::Window>(nullptr);
  w->setMenu(logMenu());
  w->show(gui::SW_SHOW);
  const std::vector<Symbol> leaveOut{Symbol("_HELP")};
  MENUENABLEALL(w->menu().get(), false, {}, leaveOut);
  EXPECT_FALSE(driver.chooseMenuItem(*w, Symbol("_OPEN")));
  EXPECT_TRUE(driver.chooseMenuItem(*w, Symbol("_HELP")));
}

}  // namespace
}  // namespace framework
