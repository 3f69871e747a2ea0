// DTAABSTRACT: the base of every form window (data windows and tab pages). On the platform's
// data window it adds the buffered new-record cycle (controls detached while the user types a new
// record, written into one appended record on confirmation, re-attached to the record shown
// before on cancel), a read-only mode, a modal mode that disables the sibling windows, a pop-up
// menu on the right button whose commands go by name to the window or its owner, a key list
// for the input fields, the window's own help context, a refresh of forms on the same table, and
// the server's field descriptions handed to the controls before the window is shown.
//
// Controls belong to the server when the server has a field of their name; every server
// operation below skips the others (captions, buttons, grids). GUI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/windows/key_list.h"
#include "platform/gui/data_window.h"
#include "platform/gui/menus.h"

namespace framework {

class DTAABSTRACT : public gui::DataWindow {
 public:
  DTAABSTRACT(gui::Window* owner, const gui::LayoutSpec* layout = nullptr,
              table::DbServer* server = nullptr);
  xbase::Symbol className() const override;

  // VALID: whether the window may be closed. Subclasses extend the assignment.
  bool valid() const { return valid_; }
  virtual void setValid(bool on) { valid_ = on; }
  // READONLY / EDIT (its negation) as flags; SETREADONLY and SETREADWRITE change the controls.
  bool readOnly() const { return readOnly_; }
  void setReadOnlyFlag(bool on) { readOnly_ = on; }
  bool inNewRecord() const { return newRecord_; }

  // --- The buffered new-record cycle (opened by DTAWINDOW::NEWRECORD) ---
  // Remembers the server's record and goes to the empty record after the last.
  void CLEARCONTROLS();
  void UNLINKCONTROLS();
  void LINKCONTROLS();
  // Writes every field control's value into the field of its name on the current record.
  void SAVECONTROLS();
  // Confirms the new record: appends one record, writes the controls into it and attaches them.
  // No validation and no commit. When the server refuses the append nothing is written, the
  // cycle stays open with the typed values, and the result is false.
  bool ADDRECORD();
  // Abandons it: attaches the controls again and goes back to the record shown before.
  void CANCELRECORD();

  // --- Modes ---
  // Edits read-only, every other control disabled; the focus stays where it was.
  void SETREADONLY();
  // Edits writable, the others enabled; the focus goes to the first control.
  void SETREADWRITE();
  // Disables (on) or enables (off) every window of the window's level, then enables the window
  // itself; CLOSE re-enables them when this was ever called.
  void SETMODAL(bool on = true);

  // REFRESH: this form and its sub-forms show their current record again when they show the
  // table `other` shows (the other path beginning with theirs).
  void REFRESH(gui::Window* other);
  // HELPREQUEST: a request without a help context of its own shows the window's own context
  // through the shell; true when that was done.
  bool HELPREQUEST(const std::string& eventContext);

  // --- Pop-up menu ---
  const std::shared_ptr<gui::Menu>& popupMenu() const { return popupMenu_; }
  void setPopupMenu(std::shared_ptr<gui::Menu> menu) { popupMenu_ = std::move(menu); }
  int popupMenuNo() const { return popupMenuNo_; }
  void setPopupMenuNo(int n) { popupMenuNo_ = n; }
  // Shows sub-menu POPUPMENUNO of the pop-up menu at the cursor; its command comes back here.
  void SHOWPOPUP();

  // --- Key list ---
  void SETKEY(int key, xbase::Value action) { keys_.add(key, std::move(action)); }
  const KeyList& keys() const { return keys_; }

  // --- Events ---
  void show(int command) override;
  // ENDWINDOW: closes the window through the normal close path (QUERYCLOSE, then CLOSE) at
  // once; returns the valid flag, so FALSE tells the caller the window refused and stays.
  bool ENDWINDOW();
  bool queryClose() override { return valid_; }
  void close() override;
  void mouseButtonDown(const gui::MouseEvent& e) override;
  // F1: the framework's handling, then HELPREQUEST with the request's context. A request this
  // window does not take goes on to its owner.
  bool helpRequest(const gui::HelpRequestEvent& e) override;
  // Pop-up commands reach the window's method of their name, else the owner's (the platform
  // routes them); a main-menu command the shell hands on that no method takes ends here, silently.
  bool menuCommand(const gui::MenuCommandEvent& /*e*/) override { return true; }

 protected:
  // The SWITCHCONTROLS hook, called by name when the window has it.
  void switchControls();
  void setNewRecord(bool on) { newRecord_ = on; }

 private:
  void applyFieldDescriptions();
  // The field position of the control's name in the server; 0 when none.
  int fieldOf(const gui::Window& control) const;

  bool valid_ = true;
  bool readOnly_ = false;
  bool modalUsed_ = false;  // SETMODAL was called at least once
  std::shared_ptr<gui::Menu> popupMenu_;
  int popupMenuNo_ = 0;  // zero-based sub-menu of the pop-up menu
  KeyList keys_;
  bool newRecord_ = false;
  std::uint32_t rememberedRecord_ = 0;  // shown before the new record
};

}  // namespace framework
