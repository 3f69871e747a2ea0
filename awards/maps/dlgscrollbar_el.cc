#include "awards/maps/dlgscrollbar_el.h"

#include <algorithm>

#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace awards::maps {

namespace {

int component(std::uint32_t value) {
  return int(std::min<std::uint32_t>(value, 255));
}

}  // namespace

DLGSCROLLBAREL::DLGSCROLLBAREL(gui::Window* owner) : DLGSCROLLBAR(owner) {}

xbase::Symbol DLGSCROLLBAREL::className() const {
  static const xbase::Symbol name("DLGSCROLLBAREL");
  return name;
}

void DLGSCROLLBAREL::LOADBRUSH(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  setStartColour(component(red), component(green), component(blue));
}

void DLGSCROLLBAREL::PSHOK() {
  takeFocusField();
  const Rgb c = colour();
  if (gui::Window* o = owner())
    xbase::send(
        *o, xbase::Symbol("SETELCOLOR"),
        {xbase::Value(double(c[0])), xbase::Value(double(c[1])), xbase::Value(double(c[2]))});
  ENDDIALOG(1);
}

void registerElColourDialogClass() {
  xbase::defineClass<DLGSCROLLBAREL>("DLGSCROLLBAREL")
      .inherits("DLGSCROLLBAR")
      .factory([](gui::Window* owner) { return gui::create<DLGSCROLLBAREL>(owner).get(); })
      .method("LOADBRUSH", &DLGSCROLLBAREL::LOADBRUSH)
      .method("PSHOK", &DLGSCROLLBAREL::PSHOK);
}

}  // namespace awards::maps
