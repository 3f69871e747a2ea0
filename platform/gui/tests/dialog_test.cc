/*
 * Checks how dialogs open, end and report their result, modal ones inside a loop of their own and
 * modeless ones without. The fixture makes recording dialogs with a class symbol that the driver
 * matches. A modal show runs inside driver_.run, so that an action registered beforehand can act
 * on the dialog from within its loop. By the time show returns the window is gone, but the shared
 * pointer still gives the result.
 */
#include "platform/gui/dialog_window.h"

#include <gtest/gtest.h>

#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/tests/recording_window.h"

namespace gui {
namespace {

using xbase::Symbol;

class DialogTest : public ::testing::Test {
 protected:
  // The symbol lets expectDialog find the dialog by name. Watching only message 0 keeps the
  // dialog's own messages out of log_, which then holds just what a test writes.
  std::shared_ptr<RecDialog> dialog(const std::string& name, Window* owner, bool modal = true) {
    auto d = create<RecDialog>(log_, name, owner, modal);
    d->cls = Symbol(name);
    d->watch = {0};
    return d;
  }

  Log log_;
  test::Driver driver_;
};

TEST_F(DialogTest, AModalShowReturnsTheResultOnceEndedWithItsOwnerDisabledMeanwhile) {
  auto main = create<Window>(nullptr);
  main->show(SW_SHOWNORMAL);
  struct Case {
    test::DialogAction action;
    int result;
  } cases[] = {
      {test::Driver::endWith(IDOK), IDOK},
      {test::Driver::postClose(), IDCANCEL},  // ended by a posted message
      {[](DialogWindow& d) { d.endDialog(7); }, 7},
  };
  for (const Case& c : cases) {
    auto d = dialog("DLG", main.get());
    bool ownerDisabled = false;
    driver_.expectDialog(Symbol("DLG"), [&](DialogWindow& shown) {
      // Sampled while the loop runs, because the owner is enabled again once show returns.
      ownerDisabled = !main->isEnabled() && activeWindow() == &shown;
      c.action(shown);
    });
    driver_.run([&] { d->show(SW_SHOWNORMAL); });
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(d->result(), c.result);
    EXPECT_FALSE(d->alive());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(activeWindow(), main.get());
  }
}

TEST_F(DialogTest, AnOuterDialogEndedDuringAnInnerOneReturnsAfterIt) {
  auto main = create<Window>(nullptr);
  auto outer = dialog("OUTER", main.get());
  std::shared_ptr<RecDialog> inner;
  // The inner show blocks inside this handler, which itself runs from the outer dialog's loop, so
  // the inner loop lies above the outer one on the stack.
  outer->onMessage = [&](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg != WM_USER) return std::nullopt;
    inner = dialog("INNER", outer.get());
    inner->show(SW_SHOWNORMAL);
    log_.push_back("inner returned " + std::to_string(inner->result()));
    return 0;
  };
  driver_.expectDialog(Symbol("OUTER"), [&](DialogWindow& d) { postMessage(d, WM_USER); });
  driver_.expectDialog(Symbol("INNER"), [&](DialogWindow& d) {
    outer->endDialog(IDOK);  // the outer loop cannot return before this one
    d.endDialog(IDNO);
  });
  driver_.run([&] {
    outer->show(SW_SHOWNORMAL);
    log_.push_back("outer returned " + std::to_string(outer->result()));
  });
  // IDNO is 7 and IDOK is 1; the outer dialog was ended first yet reports last.
  EXPECT_EQ(log_, (Log{"inner returned 7", "outer returned 1"}));
}

TEST_F(DialogTest, AModelessDialogShowsAndEndDialogDestroysIt) {
  auto main = create<Window>(nullptr);
  auto d = dialog("TOOL", main.get(), false);
  d->show(SW_SHOWNORMAL);  // no loop, so no expectation
  EXPECT_TRUE(d->isVisible());
  EXPECT_TRUE(main->isEnabled());
  d->endDialog(IDOK);
  EXPECT_FALSE(d->alive());
  EXPECT_EQ(d->result(), IDOK);
}

TEST_F(DialogTest, ADialogEndedBeforeItsLoopReturnsAtOnce) {
  auto d = dialog("DLG", nullptr);
  d->endDialog(IDCANCEL);
  // The action does nothing, so only the result set before the show can bring the loop to its end.
  driver_.expectDialog(Symbol("DLG"), [](DialogWindow&) {});
  driver_.run([&] { d->show(SW_SHOWNORMAL); });
  EXPECT_EQ(d->result(), IDCANCEL);
  EXPECT_FALSE(d->alive());
}

TEST_F(DialogTest, DestroyingTheOwnerEndsTheModalLoop) {
  auto main = create<Window>(nullptr);
  auto d = dialog("DLG", main.get());
  driver_.expectDialog(Symbol("DLG"), [&](DialogWindow&) { postMessage(*main, WM_CLOSE); });
  driver_.run([&] { d->show(SW_SHOWNORMAL); });
  EXPECT_FALSE(main->alive());
  EXPECT_FALSE(d->alive());
  // No endDialog call gave a result here, so it is 0.
  EXPECT_EQ(d->result(), 0);
}

// Rects are left, top, width, height. In the first case the 200 by 100 dialog goes to 100 + (600 -
// 200) / 2 = 300 and 100 + (400 - 100) / 2 = 250. In the third the centred corner would be 1200,
// 1000, which is cut back to 1280 - 200 = 1080 and 1024 - 100 = 924.
TEST_F(DialogTest, TheFirstShowCentresADialogLeftAtTheOriginOnItsOwnerWithinTheScreen) {
  struct Case {
    bool owned;
    Rect owner;
    Point made;  // where the dialog was made; 0,0 when nobody placed it
    Point shown;
  } cases[] = {
      {true, {100, 100, 600, 400}, {0, 0}, {300, 250}},
      // No owner: the screen (1280 by 1024).
      {false, {}, {0, 0}, {540, 462}},
      // Centred on an owner near the screen's corner it would stick out: kept on the screen.
      {true, {1100, 900, 400, 300}, {0, 0}, {1080, 924}},
      // Placed by its maker: left where it is.
      {true, {100, 100, 600, 400}, {10, 20}, {10, 20}},
  };
  for (const Case& c : cases) {
    auto main = create<Window>(nullptr);
    main->setRect(c.owner);
    main->show(SW_SHOWNORMAL);
    auto d = dialog("DLG", c.owned ? main.get() : nullptr, false);
    d->setRect({c.made.x, c.made.y, 200, 100});
    d->show(SW_SHOWNORMAL);
    EXPECT_EQ(d->rect().topLeft(), c.shown) << c.owner.left << "," << c.made.x;
    // Later shows leave it where the user put it.
    d->setRect({5, 6, 200, 100});
    d->show(SW_HIDE);
    d->show(SW_SHOWNORMAL);
    EXPECT_EQ(d->rect().topLeft(), (Point{5, 6}));
    d->destroy();
    main->destroy();
  }
}

}  // namespace
}  // namespace gui
