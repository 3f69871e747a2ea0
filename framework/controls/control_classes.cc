#include "framework/controls/control_classes.h"

#include "framework/controls/slebackground.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace framework {

void registerControlClasses() {
  xbase::defineClass<SLEBACKGROUND>("SLEBACKGROUND")
      .inherits("SINGLELINEEDIT")
      .factory(
          [](gui::Window* owner, int id) { return gui::create<SLEBACKGROUND>(owner, id).get(); })
      .access("SHELL", &SLEBACKGROUND::shell)
      .access("OWNHANDLE", [](SLEBACKGROUND& f) { return static_cast<double>(f.ownerHandle()); })
      .access("SAVE", &SLEBACKGROUND::save)
      .method("SETKEY", [](SLEBACKGROUND& f, int key,
                           xbase::Value action) { f.SETKEY(key, std::move(action)); })
      .method("SETREADONLY", &SLEBACKGROUND::SETREADONLY)
      .method("SETREADWRITE", &SLEBACKGROUND::SETREADWRITE)
      .method("ENABLE", [](SLEBACKGROUND& f) { f.enable(); })
      .method("DISABLE", [](SLEBACKGROUND& f) { f.disable(); });
}

}  // namespace framework
