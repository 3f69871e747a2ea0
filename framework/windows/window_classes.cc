/*
 * Makes the window, control and font classes known to the object model by name, so that code
 * holding only a name can create them and use their members. Each definition names its base class
 * and ties member names to C++ methods, with small adapters where an argument may be nil or null
 * or must be converted. registerWindowClasses() is the single entry point and must run before
 * anything looks one of these classes up.
 */
#include "framework/windows/window_classes.h"

#include "framework/windows/dlgwindow.h"
#include "framework/windows/dtawindow.h"
#include "framework/windows/fontbb90.h"
#include "framework/windows/tabstandard.h"
#include "framework/windows/tabwindow.h"
#include "framework/windows/velinfobox.h"
#include "framework/windows/vxfixedtext.h"
#include "framework/windows/vxfixedtextqa.h"
#include "platform/gui/desktop.h"
#include "platform/gui/menus.h"
#include "platform/xbase/class_registry.h"

namespace framework {

namespace {

using xbase::Symbol;
using xbase::Value;

using T = DTAABSTRACT;

// The members every form window shares; the subclasses inherit them.
void defineFormWindow() {
  // There is no factory here, so this class only serves as a base. READONLY and EDIT are two views
  // of one flag: setting EDIT to true clears read-only. SETMODAL without an argument means true,
  // and ENDWINDOW accepts an argument but ignores it.
  xbase::defineClass<T>("DTAABSTRACT")
      .inherits("DATAWINDOW")
      .access("VALID", &T::valid)
      .assign("VALID", [](T& w, bool on) { w.setValid(on); })
      .access("READONLY", &T::readOnly)
      .assign("READONLY", [](T& w, bool on) { w.setReadOnlyFlag(on); })
      .access("EDIT", [](T& w) { return !w.readOnly(); })
      .assign("EDIT", [](T& w, bool on) { w.setReadOnlyFlag(!on); })
      .access("SETKEY", [](T& w) { return w.keys().pairs(); })
      .method("SETKEY", [](T& w, int key, Value action) { w.SETKEY(key, std::move(action)); })
      .method("CLEARCONTROLS", &T::CLEARCONTROLS)
      .method("UNLINKCONTROLS", &T::UNLINKCONTROLS)
      .method("LINKCONTROLS", &T::LINKCONTROLS)
      .method("SAVECONTROLS", &T::SAVECONTROLS)
      .method("ADDRECORD", &T::ADDRECORD)
      .method("CANCELRECORD", &T::CANCELRECORD)
      .method("SETREADONLY", &T::SETREADONLY)
      .method("SETREADWRITE", &T::SETREADWRITE)
      .method("SETMODAL", [](T& w, Value on) { w.SETMODAL(on.isNil() || on.asLogic()); })
      .method("REFRESH", &T::REFRESH)
      .method("ENDWINDOW", [](T& w, Value /*sendNow*/) { return w.ENDWINDOW(); })
      .method("SHOWPOPUP", &T::SHOWPOPUP)
      .access("POPUPMENU", [](T& w) { return w.popupMenu().get(); })
      .assign("POPUPMENU",
              [](T& w, gui::Menu* menu) {
                // The window shares ownership of the menu, so the menu must already be held by a
                // shared pointer. Null is ignored and leaves the present popup menu in place.
                if (menu) w.setPopupMenu(menu->shared_from_this());
              })
      .access("POPUPMENUNO", &T::popupMenuNo)
      .assign("POPUPMENUNO", &T::setPopupMenuNo);
}

}  // namespace

void registerWindowClasses() {
  using gui::create;
  using xbase::defineClass;
  // Base classes are defined before the classes that name them: DTAABSTRACT comes first, and
  // DTAWINDOW comes before VELINFOBOX.
  defineFormWindow();
  defineClass<DTAWINDOW>("DTAWINDOW")
      .inherits("DTAABSTRACT")
      .method("NEWRECORD", &DTAWINDOW::NEWRECORD)
      .method("CENTER", &DTAWINDOW::CENTER)
      .method("SETNONRESIZE",
              [](DTAWINDOW& w, Value maximizeBox) {
                // A missing argument means false here, unlike SETMODAL, where it means true.
                w.SETNONRESIZE(!maximizeBox.isNil() && maximizeBox.asLogic());
              })
      .method("GETTOOLBARCONTROL", &DTAWINDOW::GETTOOLBARCONTROL)
      .method("REGISTERCONTROL", &DTAWINDOW::REGISTERCONTROL)
      .method("XADDTABPAGES",
              [](DTAWINDOW& w, gui::TabControl* tabs, xbase::Array table) {
                // The method takes a reference, so a call with a null tab control ends here
                // without effect.
                if (tabs) w.XADDTABPAGES(*tabs, table);
              })
      .method("ADDTABPAGESINI",
              [](DTAWINDOW& w, gui::TabControl* tabs, std::string file, std::string section) {
                if (tabs) w.ADDTABPAGESINI(*tabs, file, section);
              });
  // Takes the form members from DTAABSTRACT and adds only the linking of a server.
  defineClass<TABWINDOW>("TABWINDOW")
      .inherits("DTAABSTRACT")
      .method("LINKSERVER",
              [](TABWINDOW& w, table::DbServer* server) {
                // Null doesn't unlink the present server; UNLINKSERVER is the call for that.
                if (server) w.LINKSERVER(*server);
              })
      .method("UNLINKSERVER", &TABWINDOW::UNLINKSERVER);
  // The factory returns a raw pointer while the shared pointer from create() ends with the
  // statement, so the new control must be held elsewhere, as by its owner. The other window
  // factories below work the same way.
  defineClass<TABSTANDARD>("TABSTANDARD")
      .inherits("TABCONTROL")
      .factory([](gui::Window* owner, int id) { return create<TABSTANDARD>(owner, id).get(); })
      .method("SELECTTAB", &TABSTANDARD::SELECTTAB)
      .method("CHECKPAGE", &TABSTANDARD::CHECKPAGE)
      .method("CREATEPAGE", &TABSTANDARD::CREATEPAGE)
      .method("GETPAGESYM", &TABSTANDARD::GETPAGESYM)
      .method("GETPAGENUM", &TABSTANDARD::GETPAGENUM)
      .access("CURRENTTAB", &TABSTANDARD::currentTab)
      .assign("CURRENTTAB", &TABSTANDARD::setCurrentTab)
      .method("DISABLE", &TABSTANDARD::DISABLE)
      .method("ENABLE", &TABSTANDARD::ENABLE)
      .method("ISENABLED", &TABSTANDARD::ISENABLED)
      .method("DISABLEALLEX", &TABSTANDARD::DISABLEALLEX)
      .method("ENABLEALLEX", &TABSTANDARD::ENABLEALLEX)
      .method("DELETETAB", &TABSTANDARD::DELETETAB)
      .method("DELETEALLTABS", &TABSTANDARD::DELETEALLTABS)
      .method("PADTABS", &TABSTANDARD::PADTABS)
      .method("SEARCHTAB",
              [](TABSTANDARD& t, Value mode) {
                // Without a mode the search uses kFirst. Other values go through unchanged, and
                // TABSTANDARD itself deals with unsuitable ones.
                return t.SEARCHTAB(mode.isNil() ? Value(TABSTANDARD::kFirst) : mode);
              })
      .method("GETTABTEXT", &TABSTANDARD::GETTABTEXT)
      .method("CHANGETABTEXT", &TABSTANDARD::CHANGETABTEXT);
  // Dialogs inherit from DIALOGWINDOW and not from DTAABSTRACT, so VALID and SETKEY have to be
  // defined again for them.
  defineClass<DLGWINDOW>("DLGWINDOW")
      .inherits("DIALOGWINDOW")
      .factory([](gui::Window* owner, Value modal) {
        // A dialog is modal unless false is passed: nil and true both give a modal one.
        return create<DLGWINDOW>(owner, modal.isNil() || modal.asLogic()).get();
      })
      .access("VALID", &DLGWINDOW::valid)
      .assign("VALID", &DLGWINDOW::setValid)
      .access("CURRENTCONTROL", &DLGWINDOW::currentControl)
      .assign("CURRENTCONTROL", &DLGWINDOW::setCurrentControl)
      .access("SETKEY", [](DLGWINDOW& w) { return w.keys().pairs(); })
      .method("SETKEY",
              [](DLGWINDOW& w, int key, Value action) { w.SETKEY(key, std::move(action)); })
      .method("ENDDIALOG", &DLGWINDOW::ENDDIALOG);
  // Only owner and id are passed, so a label made by name starts with an empty caption and the
  // style SS_LEFT.
  defineClass<VXFIXEDTEXT>("VXFIXEDTEXT")
      .inherits("FIXEDTEXT")
      .factory([](gui::Window* owner, int id) { return create<VXFIXEDTEXT>(owner, id).get(); });
  // A sibling of VXFIXEDTEXT, not a subclass. What it adds are overrides of virtual functions,
  // which need no entry here.
  defineClass<VXFIXEDTEXTQA>("VXFIXEDTEXTQA")
      .inherits("FIXEDTEXT")
      .factory([](gui::Window* owner, int id) { return create<VXFIXEDTEXTQA>(owner, id).get(); });
  // ADDTEXT is defined for writing only; this definition offers no way to read the text by name.
  defineClass<VELINFOBOX>("VELINFOBOX")
      .inherits("DTAWINDOW")
      .factory([](gui::Window* owner, table::DbServer* server) {
        // The server may be null, in which case the box works without one.
        return create<VELINFOBOX>(owner, server).get();
      })
      .assign("ADDTEXT", &VELINFOBOX::setText);
  defineClass<FONTBB90>("FONTBB90")
      .inherits("FONT")
      .factory([](int family, int points, std::string face) {
        // A font has no owner window to hold it, so this factory hands over the shared pointer
        // itself.
        return std::make_shared<FONTBB90>(family, points, std::move(face));
      });
}

}  // namespace framework
