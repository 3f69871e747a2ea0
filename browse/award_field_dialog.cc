#include "browse/award_field_dialog.h"

#include "platform/gui/control.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace browse {

namespace {

constexpr gui::FontSpec kBold = gui::control_rows::kBoldFont;

constexpr gui::ControlSpec kControls[] = {
    {.className = "FIXEDTEXT",
     .name = "FIXEDTEXT1",
     .id = 100,
     .dlu = {8, 25, 78, 12},
     .textId = 2454,
     .caption = "Neuer Feldname",
     .font = kBold},
    {.className = "SINGLELINEEDIT",
     .name = "NEWSLE",
     .id = 101,
     .dlu = {93, 24, 100, 12},
     .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL},
    {.className = "FIXEDTEXT",
     .name = "FIXEDTEXT2",
     .id = 102,
     .dlu = {8, 6, 78, 13},
     .textId = 2455,
     .caption = "Alter Feldname",
     .font = kBold},
    {.className = "PUSHBUTTON",
     .name = "OKPB",
     .id = 103,
     .dlu = {146, 43, 47, 12},
     .caption = "&OK",
     .style = gui::WS_TABSTOP | gui::BS_DEFPUSHBUTTON,
     .font = kBold},
    {.className = "PUSHBUTTON",
     .name = "CANCELPB",
     .id = 104,
     .dlu = {93, 43, 47, 12},
     .caption = "&Cancel",
     .style = gui::WS_TABSTOP,
     .font = kBold},
    {.className = "FIXEDTEXT", .name = "OLDFN", .id = 105, .dlu = {93, 6, 100, 12}, .font = kBold},
};
constexpr gui::LayoutSpec kLayout{.name = "DialogAwardField_vo",
                                  .dlu = {203, 59},
                                  .textId = 2456,
                                  .caption = "Award Field Names",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedAwardFieldDialog{&kLayout};

}  // namespace

DIALOGAWARDFIELD_VO::DIALOGAWARDFIELD_VO(gui::Window* owner)
    : DLGWINDOW(owner, true), layout_(*this, kLayout) {
  setCaption(layout_.caption());
  setSize(layout_.designSize());
  setDefaultButton(103);
  if (auto* old = dynamic_cast<gui::Control*>(control("OLDFN")))
    old->setTextColor(gui::predefinedColor(gui::COLORBLUE).value);
}

xbase::Symbol DIALOGAWARDFIELD_VO::className() const {
  static const xbase::Symbol name("DIALOGAWARDFIELD_VO");
  return name;
}

DIALOGAWARDFIELD::DIALOGAWARDFIELD(gui::Window* owner) : DIALOGAWARDFIELD_VO(owner) {}

xbase::Symbol DIALOGAWARDFIELD::className() const {
  static const xbase::Symbol name("DIALOGAWARDFIELD");
  return name;
}

void DIALOGAWARDFIELD::setAuswahl(const std::string& oldTitle) {
  if (gui::Window* label = control("OLDFN")) label->setCaption(oldTitle);
}

std::string DIALOGAWARDFIELD::auswahl() const {
  auto* edit = dynamic_cast<gui::Edit*>(control("NEWSLE"));
  return edit ? edit->currentText() : typed_;
}

void DIALOGAWARDFIELD::destroy() {
  typed_ = auswahl();
  DIALOGAWARDFIELD_VO::destroy();
}

}  // namespace browse
