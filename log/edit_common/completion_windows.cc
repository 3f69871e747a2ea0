/*
 * Makes the callbook window and the county picker from classes looked up by name at run time and
 * talks to them through symbol messages. Both are constructed with the receiver's owner, the
 * shell, or with an empty value when there is none; the receiver itself follows in a message of
 * its own. The picker is only made by makeCountyPicker; one of the two show functions then sets
 * its filter and search field before it is shown.
 */
#include "log/edit_common/completion_windows.h"

#include "browse/shell_child.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "shell/window_placement.h"

namespace logbook {

using xbase::Symbol;
using xbase::Value;

gui::Window* openCallbookFor(gui::Window& receiver) {
  static const Symbol kCallbook("CALLBOOKCD");
  gui::Window* shell = receiver.owner();
  if (browse::shellChild(shell, kCallbook)) {
    gui::messageBox(&receiver, lang::textOr(2363, "Es is nur eine CallBook Instanz möglich"),
                    "CallBook CD", gui::MB_OK | gui::MB_ICONINFORMATION);
    return nullptr;
  }
  if (!xbase::isClassName(kCallbook)) return nullptr;
  auto* callbook = xbase::createInstance(kCallbook, {shell ? Value::checked(*shell) : Value()})
                       .objectAs<gui::Window>();
  if (!callbook) return nullptr;
  xbase::sendIfPresent(*callbook, Symbol("PUTOWNER"), {Value::checked(receiver)});
  if (shell)
    shell::applyStoredPlacement(*shell, *callbook, "CallBookCD");
  else
    callbook->show(gui::SW_SHOWNORMAL);
  return callbook;
}

gui::Window* makeCountyPicker(gui::Window& receiver) {
  static const Symbol kPicker("SHOWUSCOUNTIES");
  if (!xbase::isClassName(kPicker)) return nullptr;
  gui::Window* shell = receiver.owner();
  auto* picker = xbase::createInstance(kPicker, {shell ? Value::checked(*shell) : Value()})
                     .objectAs<gui::Window>();
  if (picker) xbase::sendIfPresent(*picker, Symbol("SETCALLINPUT"), {Value::checked(receiver)});
  return picker;
}

bool showCountiesOfState(gui::Window& picker, const std::string& state) {
  // A field of blanks counts as no state: it trims to nothing, and the picker keeps its earlier
  // filter and visibility.
  if (xbase::TRIM(state).empty()) {
    gui::messageBeep(gui::MB_ICONWARNING);
    return false;
  }
  xbase::sendIfPresent(picker, Symbol("SETSTATEFILTER"), {Value(state)});
  xbase::sendIfPresent(picker, Symbol("HIDESLE"));
  picker.show(gui::SW_SHOWNORMAL);
  // The focus moves to the list last, once the window is shown.
  xbase::sendIfPresent(picker, Symbol("FOCUSTOBROWSER"));
  return true;
}

void showAllCounties(gui::Window& picker) {
  xbase::sendIfPresent(picker, Symbol("CLEARSTATEFILTER"));
  xbase::sendIfPresent(picker, Symbol("SHOWSLE"));
  picker.show(gui::SW_SHOWNORMAL);
}

}  // namespace logbook
