#include "framework/controls/slebutton.h"

namespace framework {

SLEBUTTON::SLEBUTTON(gui::Window* owner, int id, gui::Window* field)
    : WMNEWBITMAPBUTTON(owner, id), click_(field) {}

xbase::Symbol SLEBUTTON::className() const {
  static const xbase::Symbol name("SLEBUTTON");
  return name;
}

std::int64_t SLEBUTTON::dispatch(const gui::Message& m) {
  if (auto taken = click_.dispatch(*this, m)) return *taken;
  return WMNEWBITMAPBUTTON::dispatch(m);
}

}  // namespace framework
