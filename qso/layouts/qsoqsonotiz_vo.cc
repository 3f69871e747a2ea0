/*
 * Builds a notes page from a constexpr table: a two-part title line, a multi-line editor and two
 * push buttons. The TABWINDOW base creates the controls from the table, then the constructor
 * fetches the ones a derived page works with by their ids. Nothing here loads, saves or deletes a
 * note.
 */
#include "qso/layouts/qsoqsonotiz_vo.h"

#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/multiline_edit.h"
#include "platform/gui/owner_alignment.h"
#include "platform/xbase/class_registry.h"
#include "qso/layouts/form_factory.h"

namespace qso {
namespace {
namespace qsoqsonotiz_vo {

using namespace gui::control_rows;

using gui::FontSpec;

constexpr FontSpec kTitleFont{.face = "MS Sans Serif", .points = 10};
constexpr FontSpec kCallFont{.face = "MS Sans Serif", .points = 10, .weight = gui::FW_BOLD};
constexpr FontSpec kNoteFont{.face = "Courier New", .points = 8};

// The first title is right-aligned and ends at 6 + 227 = 233, where the second begins
// left-aligned, so both read as one line. ES_WANTRETURN lets Enter start a new line in the editor.
// PBDEL has no WS_TABSTOP, unlike PBOK, so Tab does not stop on it.
constexpr gui::ControlSpec kControls[] = {
    fixedText("TITEL1", 100, {6, 0, 227, 12}, 1131,
              "QSO Notizen: ", {.style = gui::SS_RIGHT, .font = kTitleFont}),
    fixedText("TITEL2", 101, {233, 0, 247, 12}, 0, "",
              {.style = gui::SS_LEFT, .font = kCallFont, .textColor = gui::RGB(0, 0, 255).value}),
    pushButton("PBOK", 102, {393, 76, 87, 12}, 1032, "&Speichern",
               {.style = gui::WS_TABSTOP | gui::BS_PUSHBUTTON,
                .font = kBoldFont,
                .ownerAlignment = gui::kFollowOwnerCorner,
                .tooltip = "Save QSO Notes"}),
    edit("MULTILINEEDIT", "QSO_NOTIZ_ED", 103, {6, 12, 474, 61},
         {.style = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::WS_HSCROLL | gui::ES_MULTILINE |
                   gui::ES_WANTRETURN | gui::ES_AUTOVSCROLL | gui::ES_AUTOHSCROLL,
          .font = kNoteFont,
          .textColor = gui::RGB(0, 0, 0).value,
          .background = gui::RGB(255, 255, 255).value,
          .ownerAlignment = gui::kScaleWithOwnerWidthFollowHeight}),
    pushButton("PBDEL", 104, {6, 76, 87, 12}, 1868, "&Löschen",
               {.style = gui::BS_PUSHBUTTON,
                .font = kBoldFont,
                .ownerAlignment = gui::kFollowOwnerBottom,
                .tooltip = "Delete QSO Notes"}),
};
constexpr gui::LayoutSpec kLayout{
    .name = "QsoQsonotiz_vo", .dlu = {486, 91}, .font = kDialogFont, .controls = kControls};

}  // namespace qsoqsonotiz_vo
}  // namespace

const gui::LayoutSpec& qsoNotizLayout() {
  return qsoqsonotiz_vo::kLayout;
}

QSOQSONOTIZ_VO::QSOQSONOTIZ_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                               xbase::Value /*extra*/)
    : framework::TABWINDOW(owner, &qsoqsonotiz_vo::kLayout, server) {
  // The ids must match the table, since a failed cast leaves the member null without a message.
  // TITEL1 gets no member, as its text is set by the table alone.
  TITEL2 = dynamic_cast<gui::FixedText*>(layout().control(101));
  PBOK_BUTTON = dynamic_cast<gui::PushButton*>(layout().control(102));
  QSO_NOTIZ_ED = dynamic_cast<gui::MultiLineEdit*>(layout().control(103));
  PBDEL_BUTTON = dynamic_cast<gui::PushButton*>(layout().control(104));
  setCaption("");
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("QSOQSONOTIZ_VO"), std::string()));
}

xbase::Symbol QSOQSONOTIZ_VO::className() const {
  static const xbase::Symbol name("QSOQSONOTIZ_VO");
  return name;
}

void defineQsoNotizLayout() {
  defineFormLayout<QSOQSONOTIZ_VO>("QSOQSONOTIZ_VO", "TABWINDOW", qsoqsonotiz_vo::kLayout);
}

}  // namespace qso
