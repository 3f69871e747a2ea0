// DIALOGWINDOW: a top-level window over its owner, modal or modeless.
//
// A modal dialog's show() disables its owner's top-level window, runs a loop of its own until
// the dialog is ended (endDialog, also from a posted message) or destroyed, then enables the
// owner again, destroys the dialog and returns; result() tells how it ended. Loops of dialogs
// opened meanwhile end first: a dialog ended while an inner loop runs returns once that loop has.
// A modeless dialog's show() only shows it; endDialog destroys it.
#pragma once

#include "platform/gui/window.h"

namespace gui {

class DialogWindow : public Window {
 public:
  explicit DialogWindow(Window* owner = nullptr, bool modal = true);
  xbase::Symbol className() const override;

  bool isModal() const { return modal_; }
  // Modal and not yet running: runs the dialog as above; otherwise applies the show command.
  // The first show centres a dialog still at 0,0 (where it was made) on its owner, or on the
  // screen without one, keeping it on the screen.
  void show(int command) override;
  // ENDDIALOG: ends the dialog with `result`. Ending a modal dialog before its loop runs makes
  // show() return at once.
  void endDialog(int result);
  // RESULT: the value given to endDialog; 0 until then.
  int result() const { return result_; }
  bool ended() const { return ended_; }

  // Closing (WM_CLOSE, once queryClose agreed) ends the dialog with IDCANCEL.
  void close() override;
  // The Cancel command: WM_COMMAND whose wParam is exactly IDCANCEL (Esc, a button with id 2);
  // one carrying a notification code besides the id is an ordinary command. The default ends
  // the dialog with IDCANCEL.
  virtual void cancel() { endDialog(IDCANCEL); }

  std::int64_t dispatch(const Message& m) override;

 protected:
  std::shared_ptr<Menu> createSystemMenu() const override;

 private:
  void placeAtFirstShow();

  bool modal_;
  bool placed_ = false;   // the first show has placed it
  bool running_ = false;  // the modal loop runs
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace gui
