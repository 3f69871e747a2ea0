#include "framework/controls/popup_placement.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

TEST(PopupPlacement, BelowOrAboveLeftOrRightAlignedAlwaysOnTheScreen) {
  const gui::Rect screen{0, 0, 800, 600};
  const gui::Size popup{200, 150};
  struct Case {
    const char* where;
    gui::Rect field;
    gui::Point at;
  };
  const Case cases[] = {
      {"room below", {100, 100, 120, 20}, {102, 122}},
      {"bottom edge: above", {100, 560, 120, 20}, {102, 408}},
      {"just too low for below", {100, 440, 120, 20}, {102, 288}},
      {"right edge: right-aligned", {700, 100, 90, 20}, {588, 122}},
      {"bottom-right corner", {700, 560, 90, 20}, {588, 408}},
  };
  for (const Case& c : cases) {
    const gui::Point at = popupPosition(c.field, screen, popup);
    EXPECT_EQ(at, c.at) << c.where;
    EXPECT_GE(at.x, 0) << c.where;
    EXPECT_LE(at.y + popup.height, screen.height) << c.where;
  }
  // Taller than the room on either side: kept inside the screen.
  const gui::Point tall = popupPosition({100, 250, 120, 20}, screen, {200, 400});
  EXPECT_GE(tall.y, 0);
  EXPECT_LE(tall.y + 400, 600);
}

}  // namespace
}  // namespace framework
