/*
 * Shows a message and a bar that follows the pages done, in a window whose life is tied to a guard
 * object. The guard creates and shows the window and destroys it in its destructor, so it also
 * goes away on an early return or an exception.
 */
#include "platform/report/print_progress.h"

#include "platform/gui/desktop.h"

namespace report {

PrintProgress::PrintProgress(gui::Window* owner, const std::string& caption,
                             const std::string& message)
    : gui::DialogWindow(owner, false) {
  setCaption(caption);
  setRect({200, 200, 320, 90});
  text_ = gui::create<gui::FixedText>(this, 101, message);
  text_->setRect({12, 10, 296, 20});
  text_->show(gui::SW_SHOWNA);
  bar_ = gui::create<gui::ProgressBar>(this, 102);
  bar_->setRect({12, 40, 296, 18});
  bar_->setRange(0, 1);
  bar_->show(gui::SW_SHOWNA);
}

xbase::Symbol PrintProgress::className() const {
  static const xbase::Symbol name("RPPROGRESS");
  return name;
}

std::string PrintProgress::message() const {
  return text_->caption();
}

void PrintProgress::pages(int done, int count) {
  // The count arrives with each call, so the range is set before the position; a count of 0
  // becomes 1 to avoid an empty range.
  bar_->setRange(0, count > 0 ? count : 1);
  bar_->setPosition(done);
}

PrintProgressGuard::PrintProgressGuard(gui::Window* owner, const std::string& caption,
                                       const std::string& message)
    : window_(gui::create<PrintProgress>(owner, caption, message)) {
  window_->show(gui::SW_SHOWNORMAL);
}

PrintProgressGuard::~PrintProgressGuard() {
  window_->destroy();
}

}  // namespace report
