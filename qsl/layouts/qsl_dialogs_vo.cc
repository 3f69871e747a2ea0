#include "qsl/layouts/qsl_dialogs_vo.h"

#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "qsl/layouts/layout_rows.h"

namespace qsl {
namespace {

using gui::ControlSpec;

constexpr gui::FontSpec kFont1{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kFont2{.face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};

constexpr ControlSpec kMark[] = {
    {.className = "RADIOBUTTONGROUP",
     .name = "QSLPRINTEDRBG",
     .id = 100,
     .dlu = {6, 6, 140, 74},
     .textId = 1864,
     .caption = "Update Logfile",
     .style = gui::WS_GROUP,
     .font = kFont1},
    {.className = "RADIOBUTTON",
     .name = "ALLQSLPRINTEDRB",
     .id = 101,
     .dlu = {13, 18, 127, 12},
     .textId = 1865,
     .caption = "All QSLs printed",
     .style = gui::BS_AUTORADIOBUTTON,
     .tooltip = "All QSLs were printed"},
    {.className = "RADIOBUTTON",
     .name = "NOQSLPRINTEDRB",
     .id = 102,
     .dlu = {13, 30, 127, 13},
     .textId = 1866,
     .caption = "No QSLs printed",
     .style = gui::BS_AUTORADIOBUTTON,
     .tooltip = "No QSLs were printed"},
    {.className = "RADIOBUTTON",
     .name = "PARTQSLPRINTEDRB",
     .id = 103,
     .dlu = {13, 43, 127, 12},
     .textId = 1867,
     .caption = "QSLs printed incl. Callsign",
     .style = gui::BS_AUTORADIOBUTTON,
     .tooltip = "QSLs were printed including Callsign xxx"},
    {.className = "SINGLELINEEDIT",
     .name = "CALLSIGNSLE",
     .id = 104,
     .dlu = {26, 61, 87, 12},
     .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL | gui::WS_DISABLED,
     .picture = "!!!!!!!!",
     .textLimit = 8,
     .tooltip = "QLSs printed including this callsign"},
    {.className = "GROUPBOX",
     .name = "MARKEDQSOGB",
     .id = 105,
     .dlu = {6, 80, 140, 30},
     .textId = 2513,
     .caption = "Marked QSOs",
     .style = gui::WS_GROUP,
     .font = kFont1},
    {.className = "CHECKBOX",
     .name = "UNMARKQSOCB",
     .id = 106,
     .dlu = {13, 92, 127, 12},
     .textId = 2510,
     .caption = "Unmark all QSOs",
     .style = gui::WS_TABSTOP,
     .tooltip = "Unmark all QSOs"},
    {.className = "PUSHBUTTON",
     .name = "OKPB",
     .id = 107,
     .dlu = {93, 116, 53, 13},
     .caption = "&OK",
     .style = gui::WS_TABSTOP | gui::BS_DEFPUSHBUTTON,
     .font = kFont2},
};
constexpr gui::LayoutSpec kMarkLayout{.name = "QSL_MARKQSO_VO",
                                      .dlu = {152, 133},
                                      .textId = 1863,
                                      .caption = "QSLs gedruckt",
                                      .font = {.face = "MS Shell Dlg", .points = 8},
                                      .controls = kMark};

constexpr ControlSpec kBlanko[] = {
    {.className = "GROUPBOX",
     .name = "QSLBLANKOGB",
     .id = 100,
     .dlu = {6, 6, 87, 37},
     .textId = 2054,
     .caption = "# of cards",
     .style = gui::WS_GROUP,
     .font = kFont2},
    {.className = "BLANKOSLE",
     .name = "QSLBLANKOSLE",
     .id = 101,
     .dlu = {20, 18, 53, 12},
     .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
     .picture = "999999",
     .textLimit = 6},
    {.className = "PUSHBUTTON",
     .name = "OKPB",
     .id = 102,
     .dlu = {53, 49, 40, 12},
     .caption = "&OK",
     .style = gui::BS_DEFPUSHBUTTON,
     .font = kFont2},
};
constexpr gui::LayoutSpec kBlankoLayout{.name = "QSLSELECTBLANKO_VO",
                                        .dlu = {98, 66},
                                        .textId = 2055,
                                        .caption = "Select # of Cards",
                                        .font = {.face = "MS Shell Dlg", .points = 8},
                                        .controls = kBlanko};

}  // namespace

QSL_MARKQSO_VO::QSL_MARKQSO_VO(gui::Window* owner)
    : DLGWINDOW(owner, true), layout_(*this, kMarkLayout) {
  setCaption(layout_.caption());
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("QSL_MARKQSO_VO"), caption()));
  setSize(layout_.designSize());
  setDefaultButton(107);
}

xbase::Symbol QSL_MARKQSO_VO::className() const {
  static const xbase::Symbol name("QSL_MARKQSO_VO");
  return name;
}

QSLSELECTBLANKO_VO::QSLSELECTBLANKO_VO(gui::Window* owner)
    : DLGWINDOW(owner, true), layout_(*this, kBlankoLayout) {
  setCaption(layout_.caption());
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("QSLSELECTBLANKO_VO"), caption()));
  setSize(layout_.designSize());
  setDefaultButton(102);
}

xbase::Symbol QSLSELECTBLANKO_VO::className() const {
  static const xbase::Symbol name("QSLSELECTBLANKO_VO");
  return name;
}

void registerQslDialogLayouts() {
  gui::registerLayout(kMarkLayout);
  gui::registerLayout(kBlankoLayout);
}

}  // namespace qsl
