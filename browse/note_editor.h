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

// The notes logic of a window that shows one callsign's QSO note in its edit control `edit`,
// saved with its button `save`. Save and delete act only for a callsign; an empty text is never
// saved (delete removes a note); a delete while another window holds the notes table says so and
// keeps the note and the text.
class QsoNoteText {
 public:
  // REQUIRES: `window` outlives this object; the names are static strings.
  QsoNoteText(gui::DataWindow& window, const char* edit, const char* save)
      : window_(window), edit_(edit), save_(save) {}
  // The callsign shown, padded with blanks to the 10 characters of the notes table.
  const std::string& noteCall() const { return noteCall_; }
  std::string text() const;
  void enableSave(bool on);
  // An empty text clears the editor; a callsign longer than 10 keeps its first 10 characters
  // in the note's key while the caption shows it whole.
  void setText(const std::string& text, const std::string& callsign);
  void save();
  void remove();
  // The notes font (FONTQSONOTES) on the edit control, when the store holds one.
  void applyFont();

 private:
  gui::Window* control(const char* name) const;

  gui::DataWindow& window_;
  const char* edit_;
  const char* save_;
  std::string noteCall_ = std::string(10, ' ');
  std::optional<gui::SharedFont> notesFont_;  // held while the window shows it
};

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

  const std::string& noteCall() const { return notes_.noteCall(); }
  std::string editorText() const { return notes_.text(); }

  void LE_NOTIZ_PB() { notes_.save(); }
  void SET_PB_OFF() { notes_.enableSave(false); }
  void SET_PB_ON() { notes_.enableSave(true); }
  void SET_TEXT(const std::string& text, const std::string& callsign) {
    notes_.setText(text, callsign);
  }
  void LE_PBDEL() { notes_.remove(); }
  void SETQSONOTESFONT() { notes_.applyFont(); }

  bool queryClose() override;

 private:
  QsoNoteText notes_{*this, "LE_NOTIZ_MLE", "LE_NOTIZ_PB"};
};

}  // namespace browse
