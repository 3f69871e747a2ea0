// DLGPROGRESS: the progress window of long operations. The caller sets the caption, a first
// text, whether the user may cancel, and the count, shows it, and calls the updates as the work
// advances; each update first runs the window messages that wait (the desktop's at most every
// tenth of a second while nothing new is shown), so the dialog repaints and a click on Cancel (or
// Esc) takes effect. Cancelling only marks the dialog: the next update
// returns false and the caller ends the dialog itself. GUI thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "framework/dialogs/dlgprogress_vo.h"

namespace framework {

class DLGPROGRESS : public DLGPROGRESS_VO {
 public:
  explicit DLGPROGRESS(gui::Window* owner);
  xbase::Symbol className() const override;

  // COUNT: the total, at least 1 (also before it is first written).
  std::uint32_t count() const { return count_; }
  std::uint32_t setCount(std::uint32_t n);
  // PERCENT: whether the percentage label follows the bar.
  bool percent() const { return percent_; }
  void setPercent(bool on) { percent_ = on; }
  // CANCEL (write): whether the user may cancel; off disables the button.
  void setCancel(bool allowed);
  bool cancelled() const { return cancelled_; }

  // Progress n of COUNT; false once cancelled.
  bool UPDATEBAR(std::uint32_t n);
  // As UPDATEBAR; the feedback line takes `text` when the percentage shown changes.
  bool UPDATEBOTH(std::uint32_t n, const std::string& text);
  // The feedback line; false once cancelled.
  bool UPDATETEXT(const std::string& text);
  // The cancel button: marks the dialog cancelled while cancelling is allowed.
  void PSHCANCEL();

  // Esc and closing the window are cancel requests too: the caller, not the frame, ends the
  // dialog.
  void cancel() override { PSHCANCEL(); }
  void close() override;

 private:
  // The bar and, when the shown percentage changed, the labels; `text` null keeps the line.
  void showProgress(std::uint32_t n, const std::string* text);
  // What waits: the program's messages at every update; the desktop's input and repaints only
  // when the dialog has something new to show or kEventInterval has passed, since a desktop pass
  // costs far more than one record of the jobs that update per record.
  void runWaiting();

  std::chrono::steady_clock::time_point lastDesktopRun_{};
  bool unshown_ = true;  // the dialog changed since the desktop last ran

  std::uint32_t count_ = 1;
  int lastPercent_ = 0;  // the percentage last shown
  bool cancelled_ = false;
  bool percent_ = true;
  bool cancelAllowed_ = true;
};

}  // namespace framework
