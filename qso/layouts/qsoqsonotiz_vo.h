// QSOQSONOTIZ_VO: the layout of the notes page of the QSO entry window: the callsign the note
// belongs to, an editor for the note and the buttons to save and delete it. Reactions belong to
// TABQSOQSONOTIZ. GUI thread only.
#pragma once

#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace gui {
class FixedText;
class MultiLineEdit;
class PushButton;
}  // namespace gui

namespace qso {

const gui::LayoutSpec& qsoNotizLayout();

class QSOQSONOTIZ_VO : public framework::TABWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list; a `server` is bound.
  QSOQSONOTIZ_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                 xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Null once destroyed with the page.
  gui::FixedText* TITEL2 = nullptr;
  gui::MultiLineEdit* QSO_NOTIZ_ED = nullptr;
  gui::PushButton* PBOK_BUTTON = nullptr;   // control PBOK
  gui::PushButton* PBDEL_BUTTON = nullptr;  // control PBDEL
};

// Registers QSOQSONOTIZ_VO and its layout; called by registerQsoLayoutClasses().
void defineQsoNotizLayout();

}  // namespace qso
