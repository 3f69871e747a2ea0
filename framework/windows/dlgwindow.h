// DLGWINDOW: the base of the small dialogs. While the dialog is not valid, ENDDIALOG does nothing
// and the Close item of its system menu is grey; Esc and the Cancel command go to its PSHCANCEL
// method when it has one, else end the dialog with 2. It stores a current control and holds a
// key list for its input fields. GUI thread only.
#pragma once

#include "framework/windows/key_list.h"
#include "platform/gui/dialog_window.h"

namespace framework {

class DLGWINDOW : public gui::DialogWindow {
 public:
  DLGWINDOW(gui::Window* owner, bool modal = true);
  xbase::Symbol className() const override;

  bool valid() const { return valid_; }
  void setValid(bool on) { valid_ = on; }
  // CURRENTCONTROL: only stored.
  gui::Window* currentControl() const;
  void setCurrentControl(gui::Window* control);
  void SETKEY(int key, xbase::Value action) { keys_.add(key, std::move(action)); }
  const KeyList& keys() const { return keys_; }

  // Ends the dialog only while it is valid; false when it did not.
  bool ENDDIALOG(int result);

  void cancel() override;
  void close() override;
  void menuInit(gui::Menu& menu) override;

 private:
  bool valid_ = true;
  gui::Handle current_ = gui::kNoHandle;
  KeyList keys_;
};

}  // namespace framework
