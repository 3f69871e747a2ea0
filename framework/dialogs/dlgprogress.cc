/*
 * Drives the bar and its labels from a running count and tells the caller whether the user
 * cancelled. An update lets waiting messages run, then writes the new values, then reads
 * cancelled_, so a click handled during that same call already counts. A changed display sets
 * unshown_, which makes the next update run the desktop without waiting for the interval.
 */
#include "framework/dialogs/dlgprogress.h"

#include <algorithm>

#include "platform/gui/event_loop.h"
#include "platform/gui/host.h"

namespace framework {

namespace {

constexpr int kBarMax = 100;
// Cancel is heard and the dialog repainted at least this often while nothing moves.
constexpr auto kEventInterval = std::chrono::milliseconds(100);

}  // namespace

DLGPROGRESS::DLGPROGRESS(gui::Window* owner) : DLGPROGRESS_VO(owner) {
  if (gui::ProgressBar* b = bar()) b->setRange(1, kBarMax);
}

xbase::Symbol DLGPROGRESS::className() const {
  static const xbase::Symbol name("DLGPROGRESS");
  return name;
}

std::uint32_t DLGPROGRESS::setCount(std::uint32_t n) {
  // Zero becomes 1 because showProgress divides by count_.
  count_ = std::max<std::uint32_t>(n, 1);
  return count_;
}

void DLGPROGRESS::setCancel(bool allowed) {
  cancelAllowed_ = allowed;
  if (!allowed)
    if (gui::Window* button = cancelButton()) button->disable();
}

void DLGPROGRESS::PSHCANCEL() {
  if (cancelAllowed_) cancelled_ = true;
}

void DLGPROGRESS::close() {
  PSHCANCEL();
}

void DLGPROGRESS::showProgress(std::uint32_t n, const std::string* text) {
  gui::ProgressBar* b = bar();
  if (!b) return;
  // Worked out in 64 bits: a large n must not wrap round to a small percentage.
  const std::uint64_t position = std::uint64_t{n} * 100 / count_;
  // Capped before narrowing to int: n = 4294967295 with a count of 1 gives 429496729500, which an
  // int cannot hold.
  b->setPosition(static_cast<int>(std::min<std::uint64_t>(position, kBarMax + 1)));
  const int shown = b->position();
  // With a count of 200, n = 24 and n = 25 both give 12 percent, so the second call leaves the
  // labels alone.
  if (shown == lastPercent_) return;
  unshown_ = true;
  lastPercent_ = std::min(shown, kBarMax);
  if (text)
    if (gui::Window* line = feedback()) line->setCaption(*text);
  if (percent_)
    if (gui::Window* label = percentLabel()) label->setCaption(std::to_string(lastPercent_) + " %");
}

void DLGPROGRESS::runWaiting() {
  const auto now = std::chrono::steady_clock::now();
  if (!unshown_ && now - lastDesktopRun_ < kEventInterval) {
    // Even between desktop passes the program's own messages are handled.
    gui::processPending();
    return;
  }
  unshown_ = false;
  lastDesktopRun_ = now;
  gui::host().runWaiting();
}

bool DLGPROGRESS::UPDATEBAR(std::uint32_t n) {
  runWaiting();
  showProgress(n, nullptr);
  return !cancelled_;
}

bool DLGPROGRESS::UPDATEBOTH(std::uint32_t n, const std::string& text) {
  runWaiting();
  showProgress(n, &text);
  return !cancelled_;
}

bool DLGPROGRESS::UPDATETEXT(const std::string& text) {
  runWaiting();
  if (gui::Window* line = feedback()) line->setCaption(text);
  unshown_ = true;
  return !cancelled_;
}

}  // namespace framework
