#include "data/index_progress.h"

#include <algorithm>

#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/messages.h"
#include "platform/lang/texts.h"

namespace data {
namespace {

ProgressObserver& observer() {
  static ProgressObserver o;
  return o;
}

// Its Cancel is disabled, so Esc and the close box leave it open too.
class ProgressDialog : public gui::DialogWindow {
 public:
  using DialogWindow::DialogWindow;
  void cancel() override {}
  bool queryClose() override { return false; }
};

constexpr int kTextId = 100;
constexpr int kBarId = 101;

}  // namespace

ProgressObserverGuard::ProgressObserverGuard(ProgressObserver o)
    : previous_(std::move(observer())) {
  observer() = std::move(o);
}

ProgressObserverGuard::~ProgressObserverGuard() {
  observer() = std::move(previous_);
}

IndexProgress::IndexProgress(gui::Window* owner, std::string caption, std::string text,
                             std::uint32_t total) {
  report_.caption = std::move(caption);
  report_.text = std::move(text);
  report_.total = std::max<std::uint32_t>(total, 1);
  report_.owner = owner;
  dialog_ = gui::create<ProgressDialog>(owner, false);
  dialog_->setCaption(report_.caption);
  text_ = gui::create<gui::FixedText>(dialog_.get(), kTextId, report_.text);
  bar_ = gui::create<gui::ProgressBar>(dialog_.get(), kBarId);
  bar_->setRange(0, 100);
  cancel_ =
      gui::create<gui::PushButton>(dialog_.get(), gui::IDCANCEL, lang::textOr(3100, "Cancel"));
  cancel_->disable();
  dialog_->show(gui::SW_SHOW);
}

IndexProgress::~IndexProgress() {
  close();
}

bool IndexProgress::UPDATEBAR(std::uint32_t count) {
  if (closed_) return false;
  report_.count = count;
  int percent = static_cast<int>(
      std::min<std::uint64_t>(100, static_cast<std::uint64_t>(count) * 100 / report_.total));
  if (percent != report_.percent) {
    report_.percent = percent;
    bar_->setPosition(percent);
  }
  return !cancelled_;
}

void IndexProgress::UPDATETEXT(std::string text) {
  if (closed_ || text == report_.text) return;
  report_.text = std::move(text);
  text_->setCaption(report_.text);
}

void IndexProgress::close() {
  if (closed_) return;
  closed_ = true;
  report_.cancelEnabled = cancel_->isEnabled();
  if (observer()) observer()(report_);
  if (!dialog_->ended()) dialog_->endDialog(gui::IDOK);
  dialog_.reset();
}

}  // namespace data
