#include "framework/dialogs/dlgcolors.h"

#include <string>
#include <vector>

#include "platform/gui/common_dialogs.h"
#include "platform/gui/control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"

namespace framework {

namespace {

// Per component: its field, value label and scroll bar.
struct Component {
  const char* field;
  const char* label;
  const char* bar;
};
constexpr Component kComponents[] = {{"SLEROT", "TXTROT", "HSCROT"},
                                     {"SLEGRUEN", "TXTGRUEN", "HSCGRUEN"},
                                     {"SLEBLAU", "TXTBLAU", "HSCBLAU"}};

gui::Color colourOf(const std::array<std::uint32_t, 3>& c) {
  return gui::RGB(int(c[0]), int(c[1]), int(c[2]));
}

}  // namespace

DLGCOLORS::DLGCOLORS(gui::Window* owner) : DLGCOLORS_VO(owner) {
  showColour(edited());
  if (gui::RadioButtonGroup* group = modeGroup()) group->setValue(xbase::Value("2"));
  paintSample();
}

xbase::Symbol DLGCOLORS::className() const {
  static const xbase::Symbol name("DLGCOLORS");
  return name;
}

void DLGCOLORS::SETZEFARBEN(const Pair& c) {
  text_ = {c[0], c[2], c[4]};
  background_ = {c[1], c[3], c[5]};
  paintSample();
  // The controls show the background whatever the mode, as on opening.
  showColour(background_);
}

DLGCOLORS::Pair DLGCOLORS::colours() const {
  return {text_[0], background_[0], text_[1], background_[1], text_[2], background_[2]};
}

void DLGCOLORS::showComponent(std::size_t i, std::uint32_t value) {
  const std::string text = std::to_string(value);
  if (auto* field = dynamic_cast<gui::Edit*>(control(kComponents[i].field))) field->setText(text);
  if (gui::Window* label = control(kComponents[i].label)) label->setCaption(text);
  if (gui::ScrollBar* bar = scrollBar(kComponents[i].bar)) bar->setValue(int(value));
}

void DLGCOLORS::showColour(const std::array<std::uint32_t, 3>& colour) {
  for (std::size_t i = 0; i < 3; ++i) showComponent(i, colour[i]);
}

void DLGCOLORS::paintSample() {
  auto* sample = dynamic_cast<gui::Control*>(control("SLEFARBE"));
  if (!sample) return;
  sample->setTextColor(colourOf(text_).value);
  sample->setBackground(colourOf(background_).value);
}

void DLGCOLORS::buttonClick(gui::Window& button) {
  DLGCOLORS_VO::buttonClick(button);
  const xbase::Symbol name = button.nameSymbol();
  if (name == xbase::Symbol("DLGCOLORBGRB")) {
    mode_ = Mode::kBackground;
    showColour(edited());
  } else if (name == xbase::Symbol("DLGCOLORTEXTRB")) {
    mode_ = Mode::kText;
    showColour(edited());
  }
}

void DLGCOLORS::editFocusChange(gui::Window& edit, bool gained) {
  DLGCOLORS_VO::editFocusChange(edit, gained);
  if (!gained) takeTyped(edit);
}

void DLGCOLORS::takeTyped(gui::Window& edit) {
  auto* field = dynamic_cast<gui::Edit*>(&edit);
  if (!field) return;
  const double value = xbase::VAL(field->currentText());
  if (value < 0 || value > 255) {
    field->setText("255");
    return;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if (edit.nameSymbol() != xbase::Symbol(kComponents[i].field)) continue;
    if (gui::ScrollBar* bar = scrollBar(kComponents[i].bar)) bar->setValue(int(value));
    edited()[i] = static_cast<std::uint32_t>(value);
    if (gui::Window* label = control(kComponents[i].label)) label->setCaption(field->currentText());
    valueTyped_ = true;
  }
  if (valueTyped_) paintSample();
}

void DLGCOLORS::horizontalScroll(gui::Window& bar) {
  // Setting a bar from a typed value sends no scroll message here, so every message is the
  // user's own move and is taken; the flag only marks that a typed value came first.
  valueTyped_ = false;
  auto* scroll = dynamic_cast<gui::ScrollBar*>(&bar);
  if (!scroll) return;
  for (std::size_t i = 0; i < 3; ++i) {
    if (bar.nameSymbol() != xbase::Symbol(kComponents[i].bar)) continue;
    edited()[i] = static_cast<std::uint32_t>(scroll->value());
    showComponent(i, edited()[i]);
  }
  paintSample();
}

std::int64_t DLGCOLORS::dispatch(const gui::Message& m) {
  const std::int64_t result = DLGCOLORS_VO::dispatch(m);
  if (m.msg == gui::WM_HSCROLL)
    if (gui::Window* bar = gui::findWindow(gui::Handle(m.lParam))) horizontalScroll(*bar);
  return result;
}

void DLGCOLORS::expose(gui::Canvas& canvas, gui::Rect area) {
  DLGCOLORS_VO::expose(canvas, area);
  paintSample();
}

void DLGCOLORS::takeFocusField() {
  // A button pressed by its letter leaves the focus in the field just typed into, which then
  // has not lost it yet: its value is taken here, or the button would work without it.
  if (gui::Window* focus = gui::focusWindow(); focus && focus->isWithin(*this)) takeTyped(*focus);
}

void DLGCOLORS::PSHCOLOR() {
  takeFocusField();
  gui::ColorDialog dialog(this, colourOf(edited()).value);
  dialog.show();
  // A cancelled dialog keeps the start colour, so the same values come back.
  edited() = {std::uint32_t(gui::GetRValue(dialog.color)),
              std::uint32_t(gui::GetGValue(dialog.color)),
              std::uint32_t(gui::GetBValue(dialog.color))};
  showColour(edited());
  paintSample();
}

void DLGCOLORS::PSHOK() {
  takeFocusField();
  if (gui::Window* owner = this->owner()) {
    std::vector<xbase::Value> args;
    for (std::uint32_t c : colours()) args.push_back(xbase::Value(double(c)));
    xbase::sendIfPresent(*owner, xbase::Symbol("SETFBCOLOR"), args);
  }
  ENDDIALOG(1);
}

}  // namespace framework
