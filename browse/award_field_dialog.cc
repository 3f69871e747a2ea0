#include "browse/award_field_dialog.h"

#include "platform/gui/control.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace browse {

namespace {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kBold = gui::control_rows::kBoldFont;

constexpr gui::ControlSpec kControls[] = {
    rows::fixedText("FIXEDTEXT1", 100, {8, 25, 78, 12}, 2454, "Neuer Feldname", {.font = kBold}),
    rows::edit("SINGLELINEEDIT", "NEWSLE", 101, {93, 24, 100, 12},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL}),
    rows::fixedText("FIXEDTEXT2", 102, {8, 6, 78, 13}, 2455, "Alter Feldname", {.font = kBold}),
    rows::pushButton("OKPB", 103, {146, 43, 47, 12}, 0, "&OK",
                     {.style = gui::WS_TABSTOP | gui::BS_DEFPUSHBUTTON, .font = kBold}),
    rows::pushButton("CANCELPB", 104, {93, 43, 47, 12}, 0, "&Cancel",
                     {.style = gui::WS_TABSTOP, .font = kBold}),
    rows::fixedText("OLDFN", 105, {93, 6, 100, 12}, 0, {}, {.font = kBold}),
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
