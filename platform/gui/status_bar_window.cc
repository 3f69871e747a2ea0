/*
 * Paints a StatusBar model along the owner's bottom edge. expose places the message area and the
 * items by messageRect and itemRect, which work from the same item widths, and the one-second
 * timer invalidates just the clock's part. The model is reached through bar() each time, and dock
 * uses the owner's size at the moment of the call.
 */
#include "platform/gui/status_bar_window.h"

#include <algorithm>

#include "platform/gui/canvas.h"
#include "platform/gui/shell_window.h"

namespace gui {

namespace {
constexpr int kTextInset = 3;
}  // namespace

StatusBarWindow::StatusBarWindow(Window* owner)
    : Window(owner, owner ? Kind::kChild : Kind::kTopLevel) {
  setBackground(Brush::system(COLOR_BTNFACE));
  dock();
}

xbase::Symbol StatusBarWindow::className() const {
  static const xbase::Symbol name("STATUSBAR");
  return name;
}

StatusBar& StatusBarWindow::bar() {
  // Looked up on each call, so a model given to the shell later takes over from own_. Do not keep
  // the reference across setStatusBar, which frees the previous model.
  if (auto* shell = dynamic_cast<ShellWindow*>(owner()); shell && shell->statusBar())
    return *shell->statusBar();
  return own_;
}

void StatusBarWindow::dock() {
  if (!owner()) return;
  const Size area = owner()->size();
  // An owner 300 high puts the bar at top 280; one lower than kHeight puts it at 0.
  setRect({0, std::max(0, area.height - kHeight), area.width, kHeight});
}

void StatusBarWindow::startClock() {
  clock_ = setTimer(kClockTimer, 1000);
}

void StatusBarWindow::stopClock() {
  if (clock_) killTimer(kClockTimer);
  clock_ = false;
}

Rect StatusBarWindow::messageRect() {
  int items = 0;
  for (const StatusBar::Item& i : bar().items()) items += i.width;
  // Width 640 with items of 100 and 64 leaves 476, which is also where the first item starts.
  return {0, 0, std::max(0, rect().width - items), kHeight};
}

Rect StatusBarWindow::itemRect(xbase::Symbol id) {
  int x = messageRect().width;
  for (const StatusBar::Item& i : bar().items()) {
    if (i.id == id) return {x, 0, i.width, kHeight};
    x += i.width;
  }
  return {};
}

void StatusBarWindow::timer(std::uint32_t id) {
  if (id != kClockTimer) return;
  for (const StatusBar::Item& i : bar().items())
    if (i.clock) invalidate(itemRect(i.id), false);
}

void StatusBarWindow::expose(Canvas& canvas, Rect) {
  StatusBar& b = bar();
  canvas.setBackMode(BackMode::kTransparent);
  canvas.setTextColor(sysColor(COLOR_BTNTEXT));
  auto part = [&](Rect r, const std::string& text, unsigned edge) {
    Rect inside = r;
    // BF_ADJUST shrinks the rectangle to the area within the edge, and the text inset is counted
    // from there.
    canvas.drawEdge(inside, edge, BF_RECT | BF_ADJUST);
    Rect textBox{inside.left + kTextInset, inside.top, inside.width - 2 * kTextInset,
                 inside.height};
    canvas.drawText(textBox, text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  };
  part(messageRect(), b.message(), BDR_SUNKENOUTER);
  for (const StatusBar::Item& i : b.items())
    part(itemRect(i.id), b.itemText(i.id),
         i.style == StatusBar::ItemStyle::kRaised ? BDR_RAISEDOUTER : BDR_SUNKENOUTER);
}

void StatusBarWindow::destroy() {
  // Stopped first, while the window still exists to have its timer killed.
  stopClock();
  Window::destroy();
}

}  // namespace gui
