// LE_NOTIZ: the small modeless window in which the operator reads, edits, saves or deletes the
// QSO note of one callsign while browsing the log. The log editor fills it (SET_TEXT) and keeps
// a reference to it until its QUERYCLOSE calls the editor's DELLENOTIZ. Save and delete act only
// for a callsign; unsaved edits are lost on close without a question. GUI thread only.
#pragma once

#include <optional>
#include <string>

#include "framework/windows/dtawindow.h"
#include "platform/gui/font_handle.h"

namespace browse {

class LE_NOTIZ_VO : public framework::DTAWINDOW {
 public:
  explicit LE_NOTIZ_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

class LE_NOTIZ : public LE_NOTIZ_VO {
 public:
  explicit LE_NOTIZ(gui::Window* owner);
  xbase::Symbol className() const override;

  // The callsign shown, padded with blanks to the 10 characters of the notes table.
  const std::string& noteCall() const { return noteCall_; }
  std::string editorText() const;

  void LE_NOTIZ_PB();
  void SET_PB_OFF();
  void SET_PB_ON();
  // An empty text clears the editor; a callsign longer than 10 keeps its first 10 characters
  // in NOTE_CALL while the caption shows it whole.
  void SET_TEXT(const std::string& text, const std::string& callsign);
  // Deletes the callsign's note. When another window holds the notes table, says so and keeps
  // both the note and the editor's text.
  void LE_PBDEL();
  void SETQSONOTESFONT();

  bool queryClose() override;

 private:
  std::string noteCall_ = std::string(10, ' ');
  std::optional<gui::SharedFont> notesFont_;  // NOTES_FONT, held while the editor shows it
};

}  // namespace browse
