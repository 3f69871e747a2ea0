#include "lists/layouts/creatediglist_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/messages.h"

namespace lists {
namespace {

constexpr gui::FontSpec kBold = gui::control_rows::kBoldFont;

constexpr gui::ControlSpec kControls[] = {
    {.className = "GROUPBOX",
     .name = "SFGB",
     .id = 100,
     .dlu = {6, 6, 262, 36},
     .textId = 2446,
     .caption = "Source File",
     .font = kBold},
    {.className = "SINGLELINEEDIT",
     .name = "FILENAMESLE",
     .id = 101,
     .dlu = {13, 20, 248, 13},
     .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL},
    {.className = "PUSHBUTTON",
     .name = "BROWSEPB",
     .id = 102,
     .dlu = {13, 50, 70, 14},
     .caption = "&Browse...",
     .style = gui::WS_TABSTOP,
     .font = kBold,
     .tooltip = "Browse files"},
    {.className = "PUSHBUTTON",
     .name = "STARTPB",
     .id = 103,
     .dlu = {198, 50, 70, 14},
     .caption = "&Start",
     .style = gui::WS_TABSTOP,
     .font = kBold,
     .tooltip = "Start import of DIG source file"},
};

constexpr gui::LayoutSpec kLayout{.name = "CreateDigListe_vo",
                                  .dlu = {274, 70},
                                  .caption = "Create DigListe Database",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

}  // namespace

std::span<const gui::ControlSpec> digListImportControls() {
  return kControls;
}

CREATEDIGLISTE_VO::CREATEDIGLISTE_VO(gui::Window* owner) : gui::DataDialog(owner, &kLayout) {
  setIcon(framework::VELAICON());
}

xbase::Symbol CREATEDIGLISTE_VO::className() const {
  static const xbase::Symbol name("CREATEDIGLISTE_VO");
  return name;
}

}  // namespace lists
