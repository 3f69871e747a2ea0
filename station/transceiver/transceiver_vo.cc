/*
 * Builds the transceiver window's controls from a constant table and filters what is typed into
 * its frequency field so that the text keeps its picture. The layout makes the field by class
 * name, so registerQrgSleClass has to run before a TRANSCEIVER_VO is constructed. The constructor
 * then finds the controls by id and keeps pointers to them for the derived window. Once the window
 * runs, QRGSLE::dispatch sees the field's messages ahead of the base edit: a paste comes back to
 * it character by character, a point goes to typePoint, and digits pass on to the base class.
 */
#include "station/transceiver/transceiver_vo.h"

#include "framework/icons.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/keyboard.h"
#include "platform/gui/layout.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/messages.h"
#include "platform/xbase/class_registry.h"
#include "station/transceiver/qrg_tuning.h"

namespace station::transceiver {
namespace {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kBold{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kLarge{.face = "Courier New", .points = 18, .weight = gui::FW_BOLD};
constexpr std::uint32_t kBlack = 0x000000;

// The ids tie these rows to the lookups in the constructor, so a number changed here has to change
// there too. The mode buttons must keep 107 to 112 in mode order, because id minus 106 becomes the
// button's value: RB_CW, 109, stands for mode 3.
constexpr gui::ControlSpec kControls[] = {
    rows::groupBox("QRG_BOX", 100, {6, 0, 187, 49}, 0, "Manual Tuning", {.font = kBold}),
    rows::control(
        "QRGSLE", "QRG_SLE", 101, {26, 12, 100, 18}, 0, {},
        {.style = gui::WS_TABSTOP | gui::WS_BORDER, .font = kLarge, .picture = "9999.99999"}),
    rows::pushButton("PB_SETQRG", 102, {146, 12, 40, 18}, 0, "&Set QRG",
                     {.style = gui::WS_TABSTOP, .font = kBold}),
    rows::checkBox("UPDATEXMTR", 103, {13, 33, 133, 12}, 0, "Update &Transceiver automatically",
                   {.style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX}),
    rows::control("VERTICALSPINNER", "VS_MHZ", 104, {13, 12, 13, 18}, 0, {}),
    rows::control("VERTICALSPINNER", "VS_10HZ", 105, {126, 12, 14, 18}, 0, {}),
    rows::radioGroup("RBGROUP", 106, {80, 49, 113, 43}, 0, "Mode selection",
                     {.style = gui::WS_GROUP, .font = kBold}),
    rows::radioButton("RB_LSB", 107, {86, 61, 34, 11}, 0, "&LSB", {.style = gui::WS_TABSTOP}),
    rows::radioButton("RB_USB", 108, {86, 73, 34, 11}, 0, "&USB"),
    // The middle column is a little wider than the others: "RTTY" fits it at the desktop's font.
    rows::radioButton("RB_CW", 109, {120, 61, 37, 11}, 0, "&CW"),
    rows::radioButton("RB_RTTY", 110, {120, 73, 37, 11}, 0, "&RTTY"),
    rows::radioButton("RB_FM", 111, {157, 61, 33, 11}, 0, "&FM"),
    rows::radioButton("RB_AM", 112, {157, 73, 33, 11}, 0, "&AM"),
    rows::groupBox("MODE_BOX", 113, {6, 49, 67, 43}, 0, "Mode", {.font = kBold}),
    rows::fixedText(
        "MODETEXT",
        114, {13, 61, 53, 19}, 0, {},
        {.style = gui::SS_CENTER, .font = kLarge, .textColor = kBlack, .background = 0xFFFFFF}),
};
// The size has to enclose the boxes above: the right edge is at 6 + 187 = 193 of 199, the lower
// one at 49 + 43 = 92 of 97.
constexpr gui::LayoutSpec kLayout{.name = "Transceiver_vo",
                                  .dlu = {199, 97},
                                  .textId = 2346,
                                  .caption = "Transceiver Control",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

// Constructed during static initialization. kLayout is constexpr and therefore complete by then,
// whatever order the source files are initialized in.
const gui::ListedLayouts kListedTransceiverVo{&kLayout};

// The cast gives null when the control is of another class, so T must match the row of that id.
// The constructor uses QRG_SLE and RBGROUP without a further check.
template <typename T>
T* controlAs(const gui::Layout& layout, int id) {
  return dynamic_cast<T*>(layout.control(id));
}

}  // namespace

QRGSLE::QRGSLE(gui::Window* owner, int id) : gui::SingleLineEdit(owner, id) {}

xbase::Symbol QRGSLE::className() const {
  static const xbase::Symbol name("QRGSLE");
  return name;
}

// Returning 0 without calling the base class swallows a message. The order of the tests matters:
// point and comma have to be caught before the digit filter at the end, which would drop them.
std::int64_t QRGSLE::dispatch(const gui::Message& m) {
  // Neither Backspace nor Delete: closing up the places would slide the decimals over the point.
  if (m.msg == gui::WM_KEYDOWN && (m.wParam == gui::VK_BACK || m.wParam == gui::VK_DELETE))
    return 0;
  // Return sends what was typed, as "&Set QRG" does.
  if (m.msg == gui::WM_KEYDOWN && m.wParam == gui::VK_RETURN) {
    // The field sits in its group box: the window is further up.
    for (gui::Window* w = owner(); w; w = w->owner())
      if (auto* window = dynamic_cast<TRANSCEIVER_VO*>(w)) {
        // Going through the button gives Return and a mouse click one common path. The pointer is
        // null until the window's constructor has filled it in.
        if (window->PB_SETQRG_BUTTON) window->PB_SETQRG_BUTTON->click();
        break;
      }
    // Return is consumed even when no such window is found among the owners.
    return 0;
  }
  // Pasted text goes through the same filter as typing: the picture alone would move the
  // digits behind a pasted point over it ("14.074" would become 1407.4 MHz).
  if (m.msg == gui::WM_PASTE ||
      (m.msg == gui::WM_KEYDOWN && m.wParam == gui::VK_INSERT && gui::isKeyDown(gui::VK_SHIFT) &&
       !gui::isKeyDown(gui::VK_CONTROL))) {
    typePasted();
    return 0;
  }
  // A decimal comma is the point of the operators who write it so.
  if (m.msg == gui::WM_CHAR && (m.wParam == '.' || m.wParam == ',')) {
    typePoint();
    return 0;
  }
  // This drops control characters as well, such as the 8 that Backspace can deliver as a character
  // of its own after its key-down was swallowed.
  if (m.msg == gui::WM_CHAR && !(m.wParam >= '0' && m.wParam <= '9')) return 0;
  return gui::SingleLineEdit::dispatch(m);
}

// For "14.074 MHz" the digits 1 and 4 are typed at the caret, the point moves on to the decimals,
// 074 follows there, and the space and letters are dropped. The recursion is one level deep, since
// a WM_CHAR never leads back here.
void QRGSLE::typePasted() {
  if (readOnly()) return;
  const std::string text = gui::clipboardText();
  for (char c : text) {
    // A typed character can run the window's change handling. Should that end the field, the rest
    // of the text is abandoned before the next dispatch.
    if (!alive()) return;
    // Without the unsigned char step a byte such as 0xE4 could be sign-extended to a huge 64-bit
    // value instead of 228.
    dispatch(gui::Message{gui::WM_CHAR, std::uint64_t(static_cast<unsigned char>(c)), 0});
  }
}

void QRGSLE::typePoint() {
  if (readOnly()) return;
  // With a selection, its start counts as the place where the point is typed. No result means that
  // text, caret and modified flag stay as they are.
  const std::optional<std::string> text = pointTyped(currentText(), selection().start);
  if (!text) return;
  setText(*text);  // the window hears of it as of typing
  // Typed, not delivered: the link's readings pass it by until it is sent.
  setModified(true);
  // An empty selection is just the caret: the next digit overwrites the first decimal.
  setSelection({kFirstDecimal, kFirstDecimal});
}

// The added flag claims Return for this field, so that dispatch gets to see it. Other keys keep
// the base class's answer.
std::int64_t QRGSLE::dialogCode(int key) const {
  const std::int64_t code = gui::SingleLineEdit::dialogCode(key);
  return key == gui::VK_RETURN ? code | gui::DLGC_WANTARROWS : code;
}

const gui::LayoutSpec& transceiverLayout() {
  return kLayout;
}

// The base constructor has to come first, because it receives the layout whose controls are looked
// up here.
TRANSCEIVER_VO::TRANSCEIVER_VO(gui::Window* owner) : framework::DTAWINDOW(owner, &kLayout) {
  const gui::Layout& l = layout();
  QRG_SLE = controlAs<QRGSLE>(l, 101);
  PB_SETQRG_BUTTON = controlAs<gui::PushButton>(l, 102);
  UPDATEXMTR = controlAs<gui::CheckBox>(l, 103);
  VS_MHZ = controlAs<gui::VerticalSpinner>(l, 104);
  VS_10HZ = controlAs<gui::VerticalSpinner>(l, 105);
  RBGROUP = controlAs<gui::RadioButtonGroup>(l, 106);
  MODETEXT = controlAs<gui::FixedText>(l, 114);
  // The values are the strings "1" to "6", the form in which PUTMODEVALUE selects a button. The
  // order counts too: buttonClick takes a button's index plus 1 as its mode number.
  std::vector<std::pair<gui::RadioButton*, xbase::Value>> buttons;
  for (int id = 107; id <= 112; ++id)
    buttons.emplace_back(controlAs<gui::RadioButton>(l, id),
                         xbase::Value(std::to_string(id - 106)));
  RBGROUP->fillUsing(buttons);
  // Inserting instead would push the later digits to the right and across the point.
  QRG_SLE->setOverwrite(gui::Edit::Overwrite::kAlways);
  const std::string title = l.caption();
  setCaption(title);
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("TRANSCEIVER_VO"), title));
  setIcon(framework::VELAICON());
}

xbase::Symbol TRANSCEIVER_VO::className() const {
  static const xbase::Symbol name("TRANSCEIVER_VO");
  return name;
}

// The name must equal the class name in the QRG_SLE row of kControls, or the layout could not make
// the field.
void registerQrgSleClass() {
  xbase::defineClass<QRGSLE>("QRGSLE")
      .inherits("SINGLELINEEDIT")
      .factory([](gui::Window* owner, int id) { return gui::create<QRGSLE>(owner, id).get(); });
}

}  // namespace station::transceiver
