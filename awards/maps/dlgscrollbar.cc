#include "awards/maps/dlgscrollbar.h"

#include <string>

#include "framework/icons.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/control.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/messages.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"

namespace awards::maps {
namespace {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kBold = rows::kMsSansSerifBold;
constexpr std::uint32_t kRed = gui::RGB(255, 0, 0).value;
constexpr std::uint32_t kGreen = gui::RGB(0, 255, 0).value;
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;

// One colour component's row: its label, field, bar and value label.
constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption, std::uint32_t colour,
                                 std::uint32_t style = 0) {
  return rows::control("VXFIXEDTEXT", name, id, dlu, textId, caption,
                       {.style = style, .textColor = colour});
}
constexpr gui::ControlSpec field(std::string_view name, int id, gui::Rect dlu) {
  return rows::edit("SINGLELINEEDIT", name, id, dlu, {.style = gui::WS_TABSTOP});
}
constexpr gui::ControlSpec bar(std::string_view name, int id, gui::Rect dlu) {
  return rows::control("SCROLLBAR", name, id, dlu, 0, {}, {.style = gui::WS_TABSTOP});
}

constexpr gui::ControlSpec kControls[] = {
    rows::groupBox("FRMSLE", 100, {6, 6, 80, 67}, 1435, "&Farben", {.font = kBold}),
    label("TXTR", 101, {13, 18, 27, 12}, 1436, "&Rot:", kRed),
    field("SLEROT", 102, {40, 18, 33, 12}),
    label("TXTG", 103, {13, 36, 27, 13}, 1437, "&Grün:", kGreen),
    field("SLEGRUEN", 104, {40, 36, 33, 13}),
    label("TXTB", 105, {13, 55, 27, 12}, 1438, "&Blau:", kBlue),
    field("SLEBLAU", 106, {40, 55, 33, 12}),
    rows::groupBox("FRMSCROLLBARS", 107, {93, 6, 120, 67}, 0, "Scrollbars", {.font = kBold}),
    bar("HSCROT", 108, {100, 18, 93, 12}),
    label("TXTROT", 109, {193, 18, 13, 12}, 0, "0", kRed, gui::SS_RIGHT),
    bar("HSCGRUEN", 110, {100, 36, 93, 13}),
    label("TXTGRUEN", 111, {193, 36, 13, 13}, 0, "0", kGreen, gui::SS_RIGHT),
    bar("HSCBLAU", 112, {100, 55, 93, 12}),
    label("TXTBLAU", 113, {193, 55, 13, 12}, 0, "0", kBlue, gui::SS_RIGHT),
    rows::edit("SINGLELINEEDIT", "SLEFARBE", 114, {6, 80, 207, 24},
               {.style = gui::WS_DISABLED | gui::ES_READONLY}),
    rows::pushButton("PSHCOLOR", 115, {6, 110, 47, 13}, 1808, "Co&lor",
                     {.style = gui::WS_TABSTOP, .font = kBold}),
    rows::pushButton("PSHOK", 116, {166, 110, 47, 13}, 0, "&Ok",
                     {.style = gui::WS_TABSTOP, .font = kBold}),
};

constexpr gui::LayoutSpec kLayout{.name = "DLGSCROLLBAR_VO",
                                  .dlu = {222, 131},
                                  .textId = 1434,
                                  .caption = "Farbauswahl",
                                  .font = rows::kDialogFont,
                                  .controls = kControls};

// Per component: its field, value label and scroll bar.
struct Component {
  const char* field;
  const char* label;
  const char* bar;
};
constexpr Component kComponents[] = {{"SLEROT", "TXTROT", "HSCROT"},
                                     {"SLEGRUEN", "TXTGRUEN", "HSCGRUEN"},
                                     {"SLEBLAU", "TXTBLAU", "HSCBLAU"}};

}  // namespace

const gui::LayoutSpec& dlgScrollbarLayout() {
  return kLayout;
}

DLGSCROLLBAR_VO::DLGSCROLLBAR_VO(gui::Window* owner)
    : DLGWINDOW(owner, true), layout_(*this, kLayout) {
  setCaption(layout_.caption());
  setSize(layout_.designSize());
  setIcon(framework::VELAICON());
  for (const Component& c : kComponents)
    if (gui::ScrollBar* b = scrollBar(c.bar)) b->setRange(0, 255);
}

xbase::Symbol DLGSCROLLBAR_VO::className() const {
  static const xbase::Symbol name("DLGSCROLLBAR_VO");
  return name;
}

gui::ScrollBar* DLGSCROLLBAR_VO::scrollBar(const char* name) const {
  return dynamic_cast<gui::ScrollBar*>(control(name));
}

DLGSCROLLBAR::DLGSCROLLBAR(gui::Window* owner) : DLGSCROLLBAR_VO(owner) {
  for (std::size_t i = 0; i < 3; ++i) showComponent(i, 0);
  paintSample();
}

xbase::Symbol DLGSCROLLBAR::className() const {
  static const xbase::Symbol name("DLGSCROLLBAR");
  return name;
}

DLGSCROLLBAR::Rgb DLGSCROLLBAR::colour() const {
  Rgb c{};
  for (std::size_t i = 0; i < 3; ++i)
    if (const gui::ScrollBar* b = scrollBar(kComponents[i].bar)) c[i] = b->value();
  return c;
}

void DLGSCROLLBAR::setStartColour(int red, int green, int blue) {
  start_ = {red, green, blue};
  for (std::size_t i = 0; i < 3; ++i) showComponent(i, start_[i]);
  paintSample();
}

void DLGSCROLLBAR::showComponent(std::size_t i, int value) {
  const std::string text = std::to_string(value);
  if (auto* f = dynamic_cast<gui::Edit*>(control(kComponents[i].field))) f->setText(text);
  if (gui::Window* l = control(kComponents[i].label)) l->setCaption(text);
  if (gui::ScrollBar* b = scrollBar(kComponents[i].bar)) b->setValue(value);
}

void DLGSCROLLBAR::paintSample() {
  const Rgb c = colour();
  if (auto* sample = dynamic_cast<gui::Control*>(control("SLEFARBE")))
    sample->setBackground(gui::RGB(c[0], c[1], c[2]).value);
}

void DLGSCROLLBAR::editFocusChange(gui::Window& edit, bool gained) {
  DLGSCROLLBAR_VO::editFocusChange(edit, gained);
  if (!gained) takeTyped(edit);
  if (valueTyped_) paintSample();
}

void DLGSCROLLBAR::takeFocusField() {
  // A button pressed by its letter leaves the focus in the field just typed into, which then
  // has not lost it yet: its value is taken here, or the button would work without it.
  if (gui::Window* focus = gui::focusWindow(); focus && focus->isWithin(*this)) {
    takeTyped(*focus);
    if (valueTyped_) paintSample();
  }
}

void DLGSCROLLBAR::takeTyped(gui::Window& edit) {
  if (auto* f = dynamic_cast<gui::Edit*>(&edit)) {
    const double value = xbase::VAL(f->currentText());
    if (value < 0 || value > 255) {
      f->setText("255");
    } else {
      for (const Component& c : kComponents) {
        if (edit.nameSymbol() != xbase::Symbol(c.field)) continue;
        if (gui::ScrollBar* b = scrollBar(c.bar)) b->setValue(int(value));
        if (gui::Window* l = control(c.label)) l->setCaption(f->currentText());
        valueTyped_ = true;
      }
    }
  }
}

void DLGSCROLLBAR::horizontalScroll(gui::Window& moved) {
  // Setting a bar from a typed value sends no scroll notice here, so every notice is the
  // operator's own move and is taken; the flag only marks that a typed value came first.
  valueTyped_ = false;
  for (std::size_t i = 0; i < 3; ++i)
    if (moved.nameSymbol() == xbase::Symbol(kComponents[i].bar))
      showComponent(i, scrollBar(kComponents[i].bar)->value());
  paintSample();
}

std::int64_t DLGSCROLLBAR::dispatch(const gui::Message& m) {
  const std::int64_t result = DLGSCROLLBAR_VO::dispatch(m);
  if (m.msg == gui::WM_HSCROLL)
    if (gui::Window* b = gui::findWindow(gui::Handle(m.lParam))) horizontalScroll(*b);
  return result;
}

void DLGSCROLLBAR::expose(gui::Canvas& canvas, gui::Rect area) {
  DLGSCROLLBAR_VO::expose(canvas, area);
  paintSample();
}

void DLGSCROLLBAR::PSHCOLOR() {
  takeFocusField();
  const Rgb c = colour();
  gui::ColorDialog dialog(this, gui::RGB(c[0], c[1], c[2]).value);
  dialog.show();
  // A cancelled chooser keeps its start colour, so the same values come back.
  showComponent(0, gui::GetRValue(dialog.color));
  showComponent(1, gui::GetGValue(dialog.color));
  showComponent(2, gui::GetBValue(dialog.color));
  paintSample();
}

void DLGSCROLLBAR::PSHOK() {
  ENDDIALOG(1);
}

void registerScrollbarDialogClasses() {
  gui::registerLayout(kLayout);
  xbase::defineClass<DLGSCROLLBAR_VO>("DLGSCROLLBAR_VO").inherits("DLGWINDOW");
  xbase::defineClass<DLGSCROLLBAR>("DLGSCROLLBAR")
      .inherits("DLGSCROLLBAR_VO")
      .method("PSHCOLOR", &DLGSCROLLBAR::PSHCOLOR)
      .method("PSHOK", &DLGSCROLLBAR::PSHOK);
}

}  // namespace awards::maps
