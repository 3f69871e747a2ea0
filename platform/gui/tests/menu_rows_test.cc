/*
 * Checks that buildMenu turns the flat row table into a tree: a popup row opens a level, later
 * rows go into the innermost open level, and an end row closes it. Both tests build a fresh Menu
 * from the same kRows, then find items by id and compare parents, captions, help texts and grey
 * state.
 */
#include "platform/gui/menu_rows.h"

#include <gtest/gtest.h>

#include <memory>

namespace gui {
namespace {

using namespace menu_rows;
using xbase::Symbol;

// A bar pop-up holding a nested pop-up, then an entry on the bar after a surplus close.
constexpr MenuRow kRows[] = {
    popup(100, 0, "&File", "_FILE"),
    entry(101, 0, "&Open", "_OPEN", false, "Opens a log"),
    separator(),
    popup(103, 0, "&Export", "_EXPORT", true),
    entry(104, 0, "&ADIF", "_ADIF"),
    end(),
    entry(105, 0, "&Print", "_PRINT", true),
    end(),
    end(),
    entry(106, 0, "&Help", "_HELP"),
};

TEST(MenuRows, TheRowsNestUnderTheOpenPopupAndASurplusCloseIsPassedOver) {
  Menu menu;
  buildMenu(menu, kRows);
  ASSERT_EQ(menu.bar().size(), 2u);
  const MenuItem& file = *menu.bar()[0];
  EXPECT_TRUE(file.isPopup());
  // Open, the separator, Export and Print make four; ADIF counts under Export.
  ASSERT_EQ(file.items().size(), 4u);
  EXPECT_TRUE(file.items()[1]->isSeparator());
  EXPECT_EQ(menu.findId(104)->parent(), menu.findId(103));
  EXPECT_EQ(menu.findId(105)->parent(), &file);
  EXPECT_EQ(menu.bar()[1]->event(), Symbol("_HELP"));
  EXPECT_EQ(menu.findId(101)->caption(), "&Open");
  EXPECT_EQ(menu.findId(101)->helpContext, "Opens a log");
  EXPECT_EQ(menu.findId(106)->helpContext, "");
}

TEST(MenuRows, GreyRowsStartGreyAndAGreyPopupHidesWhatItHolds) {
  Menu menu;
  buildMenu(menu, kRows);
  EXPECT_TRUE(menu.findId(101)->available());
  EXPECT_FALSE(menu.findId(105)->enabled());
  EXPECT_FALSE(menu.findId(103)->enabled());
  EXPECT_TRUE(menu.findId(104)->enabled());
  // The item's own flag is still enabled; it is unavailable because pop-up 103 above it is grey.
  EXPECT_FALSE(menu.findId(104)->available());
}

}  // namespace
}  // namespace gui
