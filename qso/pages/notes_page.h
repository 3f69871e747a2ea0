// TABQSOQSONOTIZ: the notes page of the QSO entry window. It works on one callsign at a time: it
// shows that callsign's note from the QSO-note table, saves the edited text as its note and
// deletes it. The entry window reads the editor when it saves a QSO. GUI thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/gui/font_handle.h"
#include "qso/layouts/qsoqsonotiz_vo.h"

namespace qso {

class TABQSOQSONOTIZ : public QSOQSONOTIZ_VO {
 public:
  TABQSOQSONOTIZ(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                 xbase::Value extra = {});
  xbase::Symbol className() const override;

  // The note editor; the entry window stores its text with the QSO.
  gui::MultiLineEdit* GET_QSONOTIZ() const { return QSO_NOTIZ_ED; }
  // Works on `call` (padded to 10) from now on and shows its note; ten blanks: no callsign.
  void SET_TEXT(const std::string& call);
  // "&Speichern": the editor's text becomes the note of the current callsign.
  void PBOK();
  // "&Löschen": the note of the current callsign is deleted.
  void PBDEL();
  // A line from the serial rotor controller, appended and scrolled into view.
  void ADD_TEXT(const std::string& text);
  // The notes font of the configuration applied to the editor.
  void SETQSONOTESFONT();

  const std::string& currentCall() const { return call_; }

 private:
  void markTab(bool hasNote);

  std::string call_ = std::string(10, ' ');
  std::optional<gui::SharedFont> notesFont_;
};

// Registers TABQSOQSONOTIZ by name.
void registerNotesPageClass();

}  // namespace qso
