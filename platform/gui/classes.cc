/*
 * Fills the class registry that lets programs create windows and call their members by name. Each
 * chain ties a registry name to a C++ type, a factory where instances can be made by name, and the
 * accessors and methods offered. Member pointers are bound directly where the signature fits;
 * lambdas supply defaults, convert numbers or guard against null arguments. Inheritance is by
 * name, so a shell window also answers what the application window and plain window entries
 * define.
 */
#include "platform/gui/classes.h"

#include "platform/gui/app_window.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/data_classes.h"
#include "platform/gui/data_window.h"
#include "platform/gui/desktop.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/form_binding.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/menus.h"
#include "platform/gui/shell_window.h"
#include "platform/xbase/class_registry.h"

#include "platform/gui/controls_edit_classes.h"
#include "platform/gui/controls_view_classes.h"

namespace gui {

void registerClasses() {
  using xbase::defineClass;
  using xbase::Value;
  defineClass<Window>("WINDOW")
      .factory([](Window* owner) { return create<Window>(owner).get(); })
      .access("CAPTION", &Window::caption)
      .assign("CAPTION", &Window::setCaption)
      .access("OWNER", &Window::owner)
      .access("HANDLE", [](Window& w) { return static_cast<double>(w.handle()); })
      .method("SHOW",
              [](Window& w, Value state) {
                // The argument is taken as a Value so that it may be left out: nil shows the
                // window normally, and a number is cut to an integer show state.
                w.show(state.isNil() ? SW_SHOWNORMAL : static_cast<int>(state.asNumber()));
              })
      .method("HIDE", &Window::hide)
      .method("DESTROY", &Window::destroy)
      .method("ENABLE", [](Window& w) { w.enable(); })
      .method("DISABLE", &Window::disable)
      .method("ISENABLED", &Window::isEnabled)
      .method("ISVISIBLE", &Window::isVisible)
      .method("TOTOP", &Window::toTop)
      .method("SETFOCUS", &Window::setFocus)
      .method("QUERYCLOSE", &Window::queryClose)
      .method("SETTIMER", &Window::setTimer)
      .method("KILLTIMER", &Window::killTimer)
      .access("MENU", [](Window& w) { return w.menu().get(); })
      .access("NAMESYM", &Window::nameSymbol)
      .access("HYPERLABEL", [](Window& w) { return const_cast<HyperLabel*>(w.hyperLabel().get()); })
      .assign("HYPERLABEL",
              [](Window& w, HyperLabel* label) {
                // The window gets its own copy, so later changes to the caller's label don't reach
                // it; a null label removes the current one.
                w.setHyperLabel(label ? std::make_shared<HyperLabel>(*label) : nullptr);
              })
      .assign("FIELDSPEC",
              [](Window& w, table::FieldSpecification* spec) {
                // A null specification is ignored, leaving what an earlier one set. LINKDF below
                // guards its server the same way, answering false for null before linkControl
                // would dereference it.
                if (spec) applyFieldSpec(w, *spec);
              })
      .method("LINKDF", [](Window& w, table::DbServer* server,
                           int field) { return server && linkControl(w, *server, field); })
      .method("__UNLINK", [](Window& w) { unlinkControl(w); })
      .assign("OWNERALIGNMENT", [](Window& w, std::uint16_t code) { setOwnerAlignment(w, code); });
  // No factory is given here, unlike for the window classes. The enable and check pairs share one
  // Menu call each, differing only in the fixed flag.
  defineClass<Menu>("MENU")
      .method("ENABLEITEM", [](Menu& m, int id) { m.enableItem(id, true); })
      .method("DISABLEITEM", [](Menu& m, int id) { m.enableItem(id, false); })
      .method("CHECKITEM", [](Menu& m, int id) { m.checkItem(id, true); })
      .method("UNCHECKITEM", [](Menu& m, int id) { m.checkItem(id, false); })
      .method("GETITEMSTATE", [](Menu& m, int id) { return double(m.itemState(id)); })
      .method("GETITEMID", [](Menu& m, xbase::Symbol event) { return m.idOf(event); });
  defineClass<AppWindow>("APPWINDOW").inherits("WINDOW").factory([](Window* owner) {
    return create<AppWindow>(owner).get();
  });
  defineClass<ShellWindow>("SHELLWINDOW")
      .inherits("APPWINDOW")
      .factory([](Window* owner) { return create<ShellWindow>(owner).get(); })
      .method("GETACTIVECHILD", &ShellWindow::activeChild);
  defineClass<DialogWindow>("DIALOGWINDOW")
      .inherits("WINDOW")
      .factory([](Window* owner, Value modal) {
        // Nil is tested before asLogic, so a dialog created without the argument is modal; only an
        // explicit false makes it modeless.
        return create<DialogWindow>(owner, modal.isNil() || modal.asLogic()).get();
      })
      .method("ENDDIALOG", &DialogWindow::endDialog)
      .access("RESULT", &DialogWindow::result)
      .method("ISMODAL", &DialogWindow::isModal);
  registerGdiClasses();
  registerBitmapClasses();
  registerEditControlClasses();
  registerViewClasses();
  registerDataClasses();
}

}  // namespace gui
