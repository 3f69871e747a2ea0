#include "framework/controls/slebuttonold.h"

namespace framework {

SLEBUTTONOLD::SLEBUTTONOLD(gui::Window* owner, int id, gui::Window* field)
    : WMBITMAPBUTTON(owner, id), click_(field) {}

xbase::Symbol SLEBUTTONOLD::className() const {
  static const xbase::Symbol name("SLEBUTTONOLD");
  return name;
}

std::int64_t SLEBUTTONOLD::dispatch(const gui::Message& m) {
  if (auto taken = click_.dispatch(*this, m)) return *taken;
  return WMBITMAPBUTTON::dispatch(m);
}

}  // namespace framework
