/*
 * Sets out a locator calculator page: three input fields on the left, five result texts with
 * captions on the right, and a button to take the result over. Helper functions supply the shared
 * look of inputs, captions and results, so the table lists little more than ids, names and
 * positions. After the base class has received the table, the constructor fetches the inputs,
 * results and button by id and sets how typing and form keys behave. The calculation itself is not
 * done here; the result texts start out empty.
 */
#include "qso/layouts/qsolocator_vo.h"

#include "framework/controls/slebackground.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/owner_alignment.h"
#include "platform/xbase/class_registry.h"
#include "qso/layouts/form_factory.h"

namespace qso {
namespace {
namespace qsolocator_vo {

namespace rows = gui::control_rows;

using gui::ControlSpec;
using gui::FontSpec;

constexpr FontSpec kFieldFont{.face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr FontSpec kTextFont{.face = "MS Sans Serif", .points = 8};
constexpr FontSpec kButtonFont{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
// Colours are stored as plain 32-bit values, the form in which they are passed to textColor and
// background below.
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;

// The inputs share one column, x 86 and width 87, so callers choose just the top edge. The picture
// needs as many characters as limit allows, as with six "!" for a limit of 6 and fifteen for 15.
constexpr ControlSpec input(int id, std::string_view name, int top, int limit,
                            std::string_view picture, std::string_view tooltip,
                            std::string_view help) {
  return gui::control_rows::edit("SLEBACKGROUND", name, id, {86, top, 87, 13},
                                 {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
                                  .font = kFieldFont,
                                  .picture = picture,
                                  .textLimit = limit,
                                  .ownerAlignment = gui::kScaleWithOwnerWidth,
                                  .tooltip = tooltip,
                                  .helpContext = help});
}

// Sets no style and uses blue text, which tells captions apart from the black on white results.
constexpr ControlSpec label(int id, std::string_view name, gui::Rect dlu, int textId,
                            std::string_view caption) {
  return gui::control_rows::control(
      "VXFIXEDTEXT", name, id, dlu, textId, caption,
      {.font = kTextFont, .textColor = kBlue, .ownerAlignment = gui::kScaleWithOwnerWidth});
}

// Starts at x 306, 6 units after the right-hand captions end at 186 + 114 = 300. The height varies
// because the results are stacked without gaps: the one at 36 is 13 high, so the next starts at
// 49.
constexpr ControlSpec result(int id, std::string_view name, int top, int height) {
  return gui::control_rows::control("VXFIXEDTEXT", name, id, {306, top, 167, height}, 0, {},
                                    {.style = gui::SS_SUNKEN,
                                     .font = kTextFont,
                                     .textColor = kBlack,
                                     .background = kWhite,
                                     .ownerAlignment = gui::kScaleWithOwnerWidth});
}

// A result belongs to the caption on its level, not to one with a matching number: QSO_LOC_TXT_13
// stands beside QSO_LOC_TXT_7 and QSO_LOC_TXT_17 beside QSO_LOC_TXT_11. The ids are repeated in
// the constructor, so keep the two in step.
constexpr ControlSpec kControls[] = {
    input(100, "QSO_LOC_LOC_VAR", 12, 6, "!!!!!!", "Enter Locator", "Locator (Locatorberechnung)"),
    input(101, "QSO_LOC_LG_VAR", 25, 15, "!!!!!!!!!!!!!!!", "Format = 9.5 or 9:30:00",
          "Länge (Locatorberechnung)"),
    input(102, "QSO_LOC_BR_VAR", 38, 15, "!!!!!!!!!!!!!!!", "Format = 48.75 or 48:45:00",
          "Breite (Locatorberechnung)"),
    label(103, "QSO_LOC_TXT_10", {186, 51, 114, 12}, 1070, "Länge/Breite in Grad:"),
    label(104, "QSO_LOC_LOC_TXT", {13, 12, 67, 12}, 1078, "Locator:"),
    label(105, "QSO_LOC_LG_TXT", {13, 25, 67, 12}, 1079, "Länge:"),
    label(106, "QSO_LOC_BR_TXT", {13, 38, 67, 12}, 1080, "Breite:"),
    label(107, "QSO_LOC_TXT_11", {186, 64, 114, 12}, 1071, "Länge/Breite dezimal:"),
    label(108, "QSO_LOC_TXT_7", {186, 12, 114, 12}, 1067, "Locator:"),
    label(109, "QSO_LOC_TXT_8", {186, 25, 114, 12}, 1068, "Entfernung:"),
    label(110, "QSO_LOC_TXT_9", {186, 38, 114, 12}, 1069, "Richtung:"),
    result(111, "QSO_LOC_TXT_13", 12, 12),
    result(112, "QSO_LOC_TXT_14", 24, 12),
    result(113, "QSO_LOC_TXT_15", 36, 13),
    result(114, "QSO_LOC_TXT_16", 49, 12),
    result(115, "QSO_LOC_TXT_17", 61, 12),
    rows::pushButton("QSO_LOC_PB", 116, {86, 62, 87, 15}, 1081, "Übernehmen",
                     {.style = gui::BS_PUSHBUTTON,
                      .font = kButtonFont,
                      .ownerAlignment = gui::kScaleWithOwnerWidth,
                      .tooltip = "Put Locator into QSO"}),
    rows::groupBox(
        "GROUPBOX1", 117, {6, 0, 474, 86}, 1060, "Locator",
        {.style = gui::WS_GROUP, .font = kButtonFont, .ownerAlignment = gui::kScaleWithOwnerWidth}),
};
// The group box ends at 6 + 474 = 480 across and at 86 down, which leaves 7 and 5 units of the
// page free.
constexpr gui::LayoutSpec kLayout{.name = "QsoLocator_vo",
                                  .dlu = {487, 91},
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

}  // namespace qsolocator_vo
}  // namespace

const gui::LayoutSpec& qsoLocatorLayout() {
  return qsolocator_vo::kLayout;
}

QSOLOCATOR_VO::QSOLOCATOR_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                             xbase::Value /*extra*/)
    : framework::TABWINDOW(owner, &qsolocator_vo::kLayout, server) {
  // A failed cast gives null, which is why the loop further down tests its pointers before using
  // them.
  auto field = [this](int id) {
    return dynamic_cast<framework::SLEBACKGROUND*>(layout().control(id));
  };
  // The results are created as VXFIXEDTEXT but looked up as gui::FixedText.
  auto text = [this](int id) { return dynamic_cast<gui::FixedText*>(layout().control(id)); };
  QSO_LOC_LOC_VAR = field(100);
  QSO_LOC_LG_VAR = field(101);
  QSO_LOC_BR_VAR = field(102);
  // Members 13 to 17 follow ids 111 to 115 in order, so the id is the number in the name plus 98.
  QSO_LOC_TXT_13 = text(111);
  QSO_LOC_TXT_14 = text(112);
  QSO_LOC_TXT_15 = text(113);
  QSO_LOC_TXT_16 = text(114);
  QSO_LOC_TXT_17 = text(115);
  QSO_LOC_PB_BUTTON = dynamic_cast<gui::PushButton*>(layout().control(116));
  // Typing inserts, as in every picture field of the entry window.
  for (framework::SLEBACKGROUND* f : {QSO_LOC_LOC_VAR, QSO_LOC_LG_VAR, QSO_LOC_BR_VAR})
    if (f) f->setOverwrite(gui::Edit::Overwrite::kNever);
  setCaption("");
  // Enter alone is requested as a form key; the arrow keys are not included, unlike on the award
  // fields page.
  setFormKeys(FormKeys::kEnter);
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("QSOLOCATOR_VO"), std::string()));
}

xbase::Symbol QSOLOCATOR_VO::className() const {
  static const xbase::Symbol name("QSOLOCATOR_VO");
  return name;
}

void defineQsoLocatorLayout() {
  // The class name here is the same text as in className() and in the hyperlabel; rename all three
  // together.
  defineFormLayout<QSOLOCATOR_VO>("QSOLOCATOR_VO", "TABWINDOW", qsolocator_vo::kLayout);
}

}  // namespace qso
