#include "qso/layouts/qsoqsonotiz_vo.h"

#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/multiline_edit.h"
#include "platform/xbase/class_registry.h"
#include "qso/layouts/form_factory.h"

namespace qso {
namespace {

using gui::FontSpec;

constexpr FontSpec kTitleFont{.face = "MS Sans Serif", .points = 10};
constexpr FontSpec kCallFont{.face = "MS Sans Serif", .points = 10, .weight = gui::FW_BOLD};
constexpr FontSpec kButtonFont{.face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr FontSpec kNoteFont{.face = "Courier New", .points = 8};
// The save button keeps its distance to the lower right corner, the delete button to the bottom;
// the editor takes the new height and scales with the width.
constexpr std::uint16_t kFollowCorner = 0x5080;
constexpr std::uint16_t kFollowBottom = 0x1080;
constexpr std::uint16_t kEditorRule = 0xCD80;

constexpr gui::ControlSpec kControls[] = {
    {.className = "FIXEDTEXT",
     .name = "TITEL1",
     .id = 100,
     .dlu = {6, 0, 227, 12},
     .textId = 1131,
     .caption = "QSO Notizen: ",
     .style = gui::SS_RIGHT,
     .font = kTitleFont},
    {.className = "FIXEDTEXT",
     .name = "TITEL2",
     .id = 101,
     .dlu = {233, 0, 247, 12},
     .style = gui::SS_LEFT,
     .font = kCallFont,
     .textColor = gui::RGB(0, 0, 255).value},
    {.className = "PUSHBUTTON",
     .name = "PBOK",
     .id = 102,
     .dlu = {393, 76, 87, 12},
     .textId = 1032,
     .caption = "&Speichern",
     .style = gui::WS_TABSTOP | gui::BS_PUSHBUTTON,
     .font = kButtonFont,
     .ownerAlignment = kFollowCorner,
     .tooltip = "Save QSO Notes"},
    {.className = "MULTILINEEDIT",
     .name = "QSO_NOTIZ_ED",
     .id = 103,
     .dlu = {6, 12, 474, 61},
     .style = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::WS_HSCROLL | gui::ES_MULTILINE |
              gui::ES_WANTRETURN | gui::ES_AUTOVSCROLL | gui::ES_AUTOHSCROLL,
     .font = kNoteFont,
     .textColor = gui::RGB(0, 0, 0).value,
     .background = gui::RGB(255, 255, 255).value,
     .ownerAlignment = kEditorRule},
    {.className = "PUSHBUTTON",
     .name = "PBDEL",
     .id = 104,
     .dlu = {6, 76, 87, 12},
     .textId = 1868,
     .caption = "&Löschen",
     .style = gui::BS_PUSHBUTTON,
     .font = kButtonFont,
     .ownerAlignment = kFollowBottom,
     .tooltip = "Delete QSO Notes"},
};
constexpr gui::LayoutSpec kLayout{.name = "QsoQsonotiz_vo",
                                  .dlu = {486, 91},
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

}  // namespace

const gui::LayoutSpec& qsoNotizLayout() {
  return kLayout;
}

QSOQSONOTIZ_VO::QSOQSONOTIZ_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                               xbase::Value /*extra*/)
    : framework::TABWINDOW(owner, &kLayout, server) {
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
  defineFormLayout<QSOQSONOTIZ_VO>("QSOQSONOTIZ_VO", "TABWINDOW", kLayout);
}

}  // namespace qso
