/*
 * Gates the end of a dialog on one valid flag. Closing, and cancelling without a PSHCANCEL method,
 * both go through ENDDIALOG, which tests the flag; the system menu shows the same flag when it
 * opens.
 */
#include "framework/windows/dlgwindow.h"

#include "platform/gui/desktop.h"
#include "platform/gui/menus.h"
#include "platform/xbase/object_model.h"

namespace framework {

namespace {

// The Close item of a dialog's system menu, addressed by position.
constexpr int kCloseItemPosition = 1;

}  // namespace

DLGWINDOW::DLGWINDOW(gui::Window* owner, bool modal) : gui::DialogWindow(owner, modal) {}

xbase::Symbol DLGWINDOW::className() const {
  static const xbase::Symbol name("DLGWINDOW");
  return name;
}

gui::Window* DLGWINDOW::currentControl() const {
  // Looked up by handle on each call, so no pointer to a control is kept here.
  return gui::findWindow(current_);
}

void DLGWINDOW::setCurrentControl(gui::Window* control) {
  current_ = control ? control->handle() : gui::kNoHandle;
}

bool DLGWINDOW::ENDDIALOG(int result) {
  if (!valid_) return false;
  endDialog(result);
  return true;
}

void DLGWINDOW::cancel() {
  static const xbase::Symbol kPshCancel("PSHCANCEL");
  // PSHCANCEL is called even while the dialog is not valid; the flag then counts only if that
  // method ends the dialog through ENDDIALOG.
  if (xbase::hasMethod(*this, kPshCancel)) {
    xbase::send(*this, kPshCancel);
  } else {
    ENDDIALOG(gui::IDCANCEL);
  }
}

void DLGWINDOW::close() {
  ENDDIALOG(gui::IDCANCEL);
}

void DLGWINDOW::menuInit(gui::Menu& /*menu*/) {
  systemMenu().enableAt(nullptr, kCloseItemPosition, valid_);
}

}  // namespace framework
