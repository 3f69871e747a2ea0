#include "station/transceiver/transceiver_vo.h"

#include "framework/icons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/layout.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/messages.h"
#include "platform/xbase/class_registry.h"
#include "station/transceiver/qrg_tuning.h"

namespace station::transceiver {
namespace {

constexpr gui::FontSpec kBold{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kLarge{.face = "Courier New", .points = 18, .weight = gui::FW_BOLD};
constexpr std::uint32_t kBlack = 0x000000;

constexpr gui::ControlSpec kControls[] = {
    {.className = "GROUPBOX",
     .name = "QRG_BOX",
     .id = 100,
     .dlu = {6, 0, 187, 49},
     .caption = "Manual Tuning",
     .font = kBold},
    {.className = "QRGSLE",
     .name = "QRG_SLE",
     .id = 101,
     .dlu = {26, 12, 100, 18},
     .style = gui::WS_TABSTOP | gui::WS_BORDER,
     .font = kLarge,
     .picture = "9999.99999"},
    {.className = "PUSHBUTTON",
     .name = "PB_SETQRG",
     .id = 102,
     .dlu = {146, 12, 40, 18},
     .caption = "&Set QRG",
     .style = gui::WS_TABSTOP,
     .font = kBold},
    {.className = "CHECKBOX",
     .name = "UPDATEXMTR",
     .id = 103,
     .dlu = {13, 33, 133, 12},
     .caption = "Update &Transceiver automatically",
     .style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX},
    {.className = "VERTICALSPINNER", .name = "VS_MHZ", .id = 104, .dlu = {13, 12, 13, 18}},
    {.className = "VERTICALSPINNER", .name = "VS_10HZ", .id = 105, .dlu = {126, 12, 14, 18}},
    {.className = "RADIOBUTTONGROUP",
     .name = "RBGROUP",
     .id = 106,
     .dlu = {80, 49, 113, 43},
     .caption = "Mode selection",
     .style = gui::WS_GROUP,
     .font = kBold},
    {.className = "RADIOBUTTON",
     .name = "RB_LSB",
     .id = 107,
     .dlu = {86, 61, 34, 11},
     .caption = "&LSB",
     .style = gui::WS_TABSTOP},
    {.className = "RADIOBUTTON",
     .name = "RB_USB",
     .id = 108,
     .dlu = {86, 73, 34, 11},
     .caption = "&USB"},
    // The middle column is a little wider than the others: "RTTY" fits it at the desktop's font.
    {.className = "RADIOBUTTON",
     .name = "RB_CW",
     .id = 109,
     .dlu = {120, 61, 37, 11},
     .caption = "&CW"},
    {.className = "RADIOBUTTON",
     .name = "RB_RTTY",
     .id = 110,
     .dlu = {120, 73, 37, 11},
     .caption = "&RTTY"},
    {.className = "RADIOBUTTON",
     .name = "RB_FM",
     .id = 111,
     .dlu = {157, 61, 33, 11},
     .caption = "&FM"},
    {.className = "RADIOBUTTON",
     .name = "RB_AM",
     .id = 112,
     .dlu = {157, 73, 33, 11},
     .caption = "&AM"},
    {.className = "GROUPBOX",
     .name = "MODE_BOX",
     .id = 113,
     .dlu = {6, 49, 67, 43},
     .caption = "Mode",
     .font = kBold},
    {.className = "FIXEDTEXT",
     .name = "MODETEXT",
     .id = 114,
     .dlu = {13, 61, 53, 19},
     .style = gui::SS_CENTER,
     .font = kLarge,
     .textColor = kBlack,
     .background = 0xFFFFFF},
};
constexpr gui::LayoutSpec kLayout{.name = "Transceiver_vo",
                                  .dlu = {199, 97},
                                  .textId = 2346,
                                  .caption = "Transceiver Control",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedTransceiverVo{&kLayout};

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

std::int64_t QRGSLE::dispatch(const gui::Message& m) {
  if (m.msg == gui::WM_KEYDOWN && m.wParam == gui::VK_BACK) return 0;
  // Return sends what was typed, as "&Set QRG" does.
  if (m.msg == gui::WM_KEYDOWN && m.wParam == gui::VK_RETURN) {
    // The field sits in its group box: the window is further up.
    for (gui::Window* w = owner(); w; w = w->owner())
      if (auto* window = dynamic_cast<TRANSCEIVER_VO*>(w)) {
        if (window->PB_SETQRG_BUTTON) window->PB_SETQRG_BUTTON->click();
        break;
      }
    return 0;
  }
  if (m.msg == gui::WM_CHAR && m.wParam == '.') {
    typePoint();
    return 0;
  }
  if (m.msg == gui::WM_CHAR && !(m.wParam >= '0' && m.wParam <= '9')) return 0;
  return gui::SingleLineEdit::dispatch(m);
}

void QRGSLE::typePoint() {
  if (readOnly()) return;
  const std::optional<std::string> text = pointTyped(currentText(), selection().start);
  if (!text) return;
  setText(*text);  // the window hears of it as of typing
  // Typed, not delivered: the link's readings pass it by until it is sent.
  setModified(true);
  setSelection({kFirstDecimal, kFirstDecimal});
}

std::int64_t QRGSLE::dialogCode(int key) const {
  const std::int64_t code = gui::SingleLineEdit::dialogCode(key);
  return key == gui::VK_RETURN ? code | gui::DLGC_WANTARROWS : code;
}

const gui::LayoutSpec& transceiverLayout() {
  return kLayout;
}

TRANSCEIVER_VO::TRANSCEIVER_VO(gui::Window* owner) : framework::DTAWINDOW(owner, &kLayout) {
  const gui::Layout& l = layout();
  QRG_SLE = controlAs<QRGSLE>(l, 101);
  PB_SETQRG_BUTTON = controlAs<gui::PushButton>(l, 102);
  UPDATEXMTR = controlAs<gui::CheckBox>(l, 103);
  VS_MHZ = controlAs<gui::VerticalSpinner>(l, 104);
  VS_10HZ = controlAs<gui::VerticalSpinner>(l, 105);
  RBGROUP = controlAs<gui::RadioButtonGroup>(l, 106);
  MODETEXT = controlAs<gui::FixedText>(l, 114);
  std::vector<std::pair<gui::RadioButton*, xbase::Value>> buttons;
  for (int id = 107; id <= 112; ++id)
    buttons.emplace_back(controlAs<gui::RadioButton>(l, id),
                         xbase::Value(std::to_string(id - 106)));
  RBGROUP->fillUsing(buttons);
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

void registerQrgSleClass() {
  xbase::defineClass<QRGSLE>("QRGSLE")
      .inherits("SINGLELINEEDIT")
      .factory([](gui::Window* owner, int id) { return gui::create<QRGSLE>(owner, id).get(); });
}

}  // namespace station::transceiver
