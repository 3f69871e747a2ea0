/*
 * Checks a status bar window against the model it draws. The fixture gives a shell a five-item
 * model before it creates the bar window on that shell, so the bar shows the shell's own model and
 * not a copy. The tests then read the bar's rectangles, its recorded drawing and its invalid area
 * while the driver moves the clock.
 */
#include "platform/gui/status_bar_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gui/desktop.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/shell_window.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/object_model.h"

namespace gui {
namespace {

using xbase::Symbol;

class StatusBarWindowTest : public ::testing::Test {
 protected:
  StatusBarWindowTest() {
    shell_ = create<ShellWindow>();
    shell_->setRect({0, 0, 820, 610});
    auto model = std::make_unique<StatusBar>();
    model->addItem(Symbol("IDS_CALLSIGN"), 80, StatusBar::ItemStyle::kRaised);
    model->addItem(Symbol("IDS_LOGFILE"), 200);
    model->addItem(Symbol("IDS_QSOS"), 100);
    model->addItem(Symbol("IDS_CONFIG"), 120);
    model->addClock();
    shell_->setStatusBar(std::move(model));
    shell_->show(SW_SHOWNORMAL);
    bar_ = create<StatusBarWindow>(shell_.get());
    bar_->show(SW_SHOW);
  }
  test::Driver driver_;
  std::shared_ptr<ShellWindow> shell_;
  std::shared_ptr<StatusBarWindow> bar_;
};

TEST_F(StatusBarWindowTest, ShowsTheShellsItemsAlongTheBottomEdge) {
  EXPECT_EQ(&bar_->bar(), shell_->statusBar());
  EXPECT_EQ(bar_->rect(), (Rect{0, 590, 820, StatusBarWindow::kHeight}));
  // The fixed items take 564 of 820, so the message area gets the remaining 256 and the items sit
  // against the right edge: the first starts at 256, the clock at 756.
  const int message = 820 - (80 + 200 + 100 + 120 + 64);
  EXPECT_EQ(bar_->messageRect(), (Rect{0, 0, message, 20}));
  EXPECT_EQ(bar_->itemRect(Symbol("IDS_CALLSIGN")), (Rect{message, 0, 80, 20}));
  EXPECT_EQ(bar_->itemRect(Symbol("CLOCK")), (Rect{message + 500, 0, 64, 20}));
  EXPECT_EQ(bar_->itemRect(Symbol("NONE")), Rect{});

  xbase::send(*bar_, Symbol("SETITEMTEXT"), {Symbol("IDS_CALLSIGN"), "Call: DL1ABC"});
  xbase::send(*bar_, Symbol("SETITEMTEXT"), {Symbol("IDS_QSOS"), "QSOs: 0"});
  shell_->statusBar()->setMessage("Ready");
  RecordingCanvas canvas(bar_->size());
  bar_->paintTo(canvas);
  std::vector<std::string> texts;
  for (const Op* op : canvas.opsOf(OpKind::kDrawText)) texts.push_back(op->text);
  // The message comes first, then the items in the order they were added; an item without text
  // still draws an empty string.
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Ready", "Call: DL1ABC", "", "QSOs: 0", "", "00:00:00"}));
  const auto edges = canvas.opsOf(OpKind::kEdge);
  // One edge for the message area and one per item, so index 1 is the item added as raised and
  // index 2 the first with the default style.
  ASSERT_EQ(edges.size(), 6u);
  EXPECT_EQ(edges[1]->flags, BDR_RAISEDOUTER);
  EXPECT_EQ(edges[2]->flags, BDR_SUNKENOUTER);

  // The shell grows: the bar follows when docked again.
  shell_->setSize({1000, 700});
  bar_->dock();
  EXPECT_EQ(bar_->rect(), (Rect{0, 680, 1000, 20}));
}

TEST_F(StatusBarWindowTest, ClockItemIsRepaintedEverySecondWhileTheClockRuns) {
  bar_->validate();
  driver_.advance(2000);
  EXPECT_EQ(bar_->invalidRect(), Rect{});  // not started
  xbase::send(*bar_, Symbol("STARTCLOCK"));
  EXPECT_TRUE(bar_->clockRunning());
  driver_.advance(1000);
  EXPECT_EQ(bar_->invalidRect(), bar_->itemRect(Symbol("CLOCK")));
  // The text follows the driver's clock, not the time since STARTCLOCK: 2000 ms before the start
  // plus 1000 after it.
  EXPECT_EQ(bar_->bar().itemText(Symbol("CLOCK")), "00:00:03");
  bar_->stopClock();
  bar_->validate();
  driver_.advance(1000);
  EXPECT_EQ(bar_->invalidRect(), Rect{});
  // A bar of a window that is no shell keeps a model of its own.
  auto plain = create<Window>(nullptr);
  auto own = create<StatusBarWindow>(plain.get());
  EXPECT_TRUE(own->bar().addItem(Symbol("X"), 50));
  // Still the five items of the fixture, so X went into another model.
  EXPECT_EQ(shell_->statusBar()->items().size(), 5u);
}

}  // namespace
}  // namespace gui
