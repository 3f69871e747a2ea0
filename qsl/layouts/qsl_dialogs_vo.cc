/*
 * Describes two QSL printing dialogs as constant tables and builds the windows from them. Each
 * table of controls is named by a layout spec, which a constructor hands to its layout_ member;
 * caption and size are then read back from that member. The same specs are registered under their
 * names by registerQslDialogLayouts. Control ids are unique only within one dialog, and the
 * default button is chosen by such an id.
 */
#include "qsl/layouts/qsl_dialogs_vo.h"

#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "qsl/layouts/layout_rows.h"

namespace qsl {
namespace {

using namespace gui::control_rows;

using gui::ControlSpec;

// Rectangles are x, y, width, height in dialog units: the first box ends at 6 + 74 = 80, where the
// second begins. The callsign field starts disabled, and its eight picture positions match
// textLimit, so change both together.
constexpr ControlSpec kMark[] = {
    radioGroup("QSLPRINTEDRBG", 100, {6, 6, 140, 74}, 1864, "Update Logfile",
               {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    radioButton("ALLQSLPRINTEDRB", 101, {13, 18, 127, 12}, 1865, "All QSLs printed",
                {.style = gui::BS_AUTORADIOBUTTON, .tooltip = "All QSLs were printed"}),
    radioButton("NOQSLPRINTEDRB", 102, {13, 30, 127, 13}, 1866, "No QSLs printed",
                {.style = gui::BS_AUTORADIOBUTTON, .tooltip = "No QSLs were printed"}),
    radioButton(
        "PARTQSLPRINTEDRB", 103, {13, 43, 127, 12}, 1867, "QSLs printed incl. Callsign",
        {.style = gui::BS_AUTORADIOBUTTON, .tooltip = "QSLs were printed including Callsign xxx"}),
    edit("SINGLELINEEDIT", "CALLSIGNSLE", 104, {26, 61, 87, 12},
         {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL | gui::WS_DISABLED,
          .picture = "!!!!!!!!",
          .textLimit = 8,
          .tooltip = "QLSs printed including this callsign"}),
    groupBox("MARKEDQSOGB", 105, {6, 80, 140, 30}, 2513, "Marked QSOs",
             {.style = gui::WS_GROUP, .font = kMsSansSerifBold}),
    checkBox("UNMARKQSOCB", 106, {13, 92, 127, 12}, 2510, "Unmark all QSOs",
             {.style = gui::WS_TABSTOP, .tooltip = "Unmark all QSOs"}),
    pushButton("OKPB", 107, {93, 116, 53, 13}, 0, "&OK",
               {.style = gui::WS_TABSTOP | gui::BS_DEFPUSHBUTTON, .font = kBoldFont}),
};
// The size must enclose the table: the controls reach 93 + 53 = 146 across and 116 + 13 = 129
// down, inside 152 by 133.
constexpr gui::LayoutSpec kMarkLayout{.name = "QSL_MARKQSO_VO",
                                      .dlu = {152, 133},
                                      .textId = 1863,
                                      .caption = "QSLs gedruckt",
                                      .font = kDialogFont,
                                      .controls = kMark};

// Six digit positions and a textLimit of 6 allow at most 999999 cards.
constexpr ControlSpec kBlanko[] = {
    groupBox("QSLBLANKOGB", 100, {6, 6, 87, 37}, 2054, "# of cards",
             {.style = gui::WS_GROUP, .font = kBoldFont}),
    edit("BLANKOSLE", "QSLBLANKOSLE", 101, {20, 18, 53, 12},
         {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "999999", .textLimit = 6}),
    pushButton("OKPB", 102, {53, 49, 40, 12}, 0, "&OK",
               {.style = gui::BS_DEFPUSHBUTTON, .font = kBoldFont}),
};
constexpr gui::LayoutSpec kBlankoLayout{.name = "QSLSELECTBLANKO_VO",
                                        .dlu = {98, 66},
                                        .textId = 2055,
                                        .caption = "Select # of Cards",
                                        .font = kDialogFont,
                                        .controls = kBlanko};

}  // namespace

QSL_MARKQSO_VO::QSL_MARKQSO_VO(gui::Window* owner)
    : DLGWINDOW(owner, true), layout_(*this, kMarkLayout) {
  // The caption has to be set before the hyperlabel, which takes its text from caption().
  setCaption(layout_.caption());
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("QSL_MARKQSO_VO"), caption()));
  setSize(layout_.designSize());
  // 107 is the id of OKPB in kMark; renumbering the table means changing it here.
  setDefaultButton(107);
}

xbase::Symbol QSL_MARKQSO_VO::className() const {
  // The symbol is built on the first call and reused afterwards. Its text equals the layout name
  // and the hyperlabel symbol, so rename them together.
  static const xbase::Symbol name("QSL_MARKQSO_VO");
  return name;
}

QSLSELECTBLANKO_VO::QSLSELECTBLANKO_VO(gui::Window* owner)
    : DLGWINDOW(owner, true), layout_(*this, kBlankoLayout) {
  setCaption(layout_.caption());
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("QSLSELECTBLANKO_VO"), caption()));
  setSize(layout_.designSize());
  // Here OKPB has id 102, which in the other dialog is a radio button.
  setDefaultButton(102);
}

xbase::Symbol QSLSELECTBLANKO_VO::className() const {
  static const xbase::Symbol name("QSLSELECTBLANKO_VO");
  return name;
}

// The constructors use their specs directly and not through this registration, so a new dialog
// needs both its own constructor and a line here.
void registerQslDialogLayouts() {
  gui::registerLayout(kMarkLayout);
  gui::registerLayout(kBlankoLayout);
}

}  // namespace qsl
