#include "cluster/serialmle.h"

#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace cluster {

xbase::Symbol SERIALMLE::className() const {
  static const xbase::Symbol name("SERIALMLE");
  return name;
}

void registerSerialMleClass() {
  xbase::defineClass<SERIALMLE>("SERIALMLE")
      .inherits("MULTILINEEDIT")
      .factory([](gui::Window* owner, int id) { return gui::create<SERIALMLE>(owner, id).get(); });
}

}  // namespace cluster
