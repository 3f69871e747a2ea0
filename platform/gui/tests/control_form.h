// A dialog that writes down the control events its controls raise, for the control tests.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/controls_edit_classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/dialog_window.h"
#include "platform/xbase/class_registry.h"

namespace gui {

class ControlForm : public DialogWindow {
 public:
  ControlForm() : DialogWindow(nullptr, false) {}
  xbase::Symbol className() const override {
    static const xbase::Symbol name("CONTROLFORM");
    return name;
  }
  void editChange(Window& c) override { log("change", c); }
  void editFocusChange(Window& c, bool gained) override { log(gained ? "in" : "out", c); }
  void buttonClick(Window& c) override {
    log("click", c);
    DialogWindow::buttonClick(c);
  }
  void listBoxSelect(Window& c) override { log("select", c); }
  void listBoxClick(Window& c) override { log("dblclick", c); }
  void PSHOK() { events.push_back("PSHOK"); }

  // Registers the control classes and this class (with its method PSHOK).
  static void registerAll() {
    registerEditControlClasses();
    xbase::defineClass<ControlForm>("CONTROLFORM")
        .inherits("DIALOGWINDOW")
        .method("PSHOK", &ControlForm::PSHOK);
  }

  std::vector<std::string> events;

 private:
  void log(const char* what, Window& c) {
    events.push_back(std::string(what) + " " + std::to_string(c.controlId()));
  }
};

// Makes a shown control of type T on `owner`.
template <typename T, typename... A>
std::shared_ptr<T> place(Window& owner, int id, A&&... args) {
  auto c = create<T>(&owner, id, std::forward<A>(args)...);
  c->setRect({10, 10 + 30 * (id % 10), 120, 64});
  c->show(SW_SHOW);
  return c;
}

}  // namespace gui
