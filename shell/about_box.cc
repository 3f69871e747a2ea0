#include "shell/about_box.h"

#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/gui/window.h"
#include "platform/xbase/class_registry.h"
#include "shell/winshell.h"

namespace shell {

namespace {

// A window only by name: SHOW tells the program's name and version in an information box.
class AboutStandIn : public gui::Window {
 public:
  explicit AboutStandIn(gui::Window* owner) : gui::Window(owner, Kind::kTopLevel) {}
  xbase::Symbol className() const override {
    static const xbase::Symbol name("VELABOUT");
    return name;
  }
  void SHOW() {
    gui::Window* owner = this->owner();
    destroy();
    gui::messageBox(
        owner,
        std::string(kShellCaption) + "\r\nStation logbook for amateur-radio operators, for Linux.",
        "About VELMAR", gui::MB_OK | gui::MB_ICONINFORMATION);
  }
};

}  // namespace

void registerAboutFallback() {
  if (xbase::isClassName(xbase::Symbol("VELABOUT"))) return;
  xbase::defineClass<AboutStandIn>("VELABOUT")
      .inherits("WINDOW")
      .factory([](gui::Window* owner) { return gui::create<AboutStandIn>(owner).get(); })
      .method("SHOW", &AboutStandIn::SHOW);
}

}  // namespace shell
