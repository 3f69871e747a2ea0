// SLEBACKGROUND: the standard input field of the forms. Its colours follow the focus (the shared
// brushes and text colours of the named global store, read at every change), with the callsign
// field's new-callsign colours, the end-time field's clock colours and grey while disabled. The
// Insert key flips the field's own insert flag into the shell's status bar; other keys run the
// first matching action of the field's key list, else of its window's (SETKEY). A click behind
// the text puts the caret at the end of the text, not in the trailing blanks. GUI thread only.
#pragma once

#include <functional>
#include <string>

#include "framework/windows/key_list.h"
#include "platform/gui/edit.h"
#include "platform/gui/shell_window.h"

namespace framework {

class SLEBACKGROUND : public gui::SingleLineEdit {
 public:
  // The colour states and the store's names of their pairs (background brush, text colour).
  enum class Colors { kNoFocus, kFocus, kNewCall, kClock, kDisabled };

  SLEBACKGROUND(gui::Window* owner, int id, std::uint32_t style = gui::ES_AUTOHSCROLL);
  xbase::Symbol className() const override;

  // SHELL: the first shell on the owner chain; null when none.
  gui::ShellWindow* shell() const;
  bool insertFlag() const { return insert_; }
  // OWNHANDLE: the owner's handle when the field was made (a data window's form surface).
  gui::Handle ownerHandle() const { return ownerHandle_; }
  void SETKEY(int key, xbase::Value action) { keys_.add(key, std::move(action)); }
  // Really switches the field's read-only state.
  void SETREADONLY() { setReadOnly(true); }
  void SETREADWRITE() { setReadOnly(false); }
  // SAVE: {PNTSLE, name, caption, description, help context, x, y, width + 2, height + 2, text
  // limit, tooltip, picture, overwrite}.
  xbase::Array save() const;
  // The colour state the field shows.
  Colors colors() const { return colors_; }

  std::int64_t dispatch(const gui::Message& m) override;
  // A command of the field's context menu goes to the form the field lies on.
  bool menuCommand(const gui::MenuCommandEvent& e) override;

  // The automatic end-time setting of the active configuration, given by the settings layer;
  // off when none is set.
  static void setEndTimeAutoSource(std::function<bool()> source);

 private:
  void applyColors(Colors state);
  void focusColors(bool gained);
  void afterKey(int key);
  void afterClick();

  bool insert_ = true;  // the field's idea of insert mode
  gui::Handle ownerHandle_ = gui::kNoHandle;
  KeyList keys_;
  Colors colors_ = Colors::kNoFocus;
};

}  // namespace framework
