// SENOTIZ: the window in which the operator reads, edits, saves or deletes the QSO note of the
// callsign of a search result record. The search result editor fills it (SET_TEXT) and keeps a
// reference until its QUERYCLOSE calls the editor's DELLENOTIZ; it keeps its callsign while the
// editor moves. The notes logic is the log editor's notes window's. GUI thread only.
#pragma once

#include <string>

#include "browse/note_editor.h"
#include "log/searchedit/searchedit_vo.h"

namespace logbook {

class SENOTIZ : public SENOTIZ_VO {
 public:
  explicit SENOTIZ(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                   xbase::Value extra = {});
  xbase::Symbol className() const override;

  const std::string& noteCall() const { return notes_.noteCall(); }
  std::string editorText() const { return notes_.text(); }
  void SENOTIZ_PB() { notes_.save(); }
  void SET_PB_OFF() { notes_.enableSave(false); }
  void SET_PB_ON() { notes_.enableSave(true); }
  void SET_TEXT(const std::string& text, const std::string& callsign) {
    notes_.setText(text, callsign);
  }
  void SEPBDEL() { notes_.remove(); }
  void SETQSONOTESFONT() { notes_.applyFont(); }
  bool queryClose() override;

 private:
  browse::QsoNoteText notes_{*this, "SENOTIZ_MLE", "SENOTIZ_PB"};
};

}  // namespace logbook
