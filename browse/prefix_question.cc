/*
 * Makes the prefix dialog by class name, fills and reads it through its AUSWAHL property, and
 * keeps apart three outcomes: a chosen text, an empty text and no answer at all.
 */
#include "browse/prefix_question.h"

#include <memory>

#include "framework/window_helpers.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/listbox.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace browse {

std::optional<std::string> askPrefix(gui::Window& owner, const xbase::Array& candidates,
                                     int preselected) {
  using xbase::Symbol;
  xbase::Value made = xbase::createInstance(Symbol("DLGPREFIX"), {xbase::Value::checked(owner)});
  auto* dialog = made.objectAs<gui::DialogWindow>();
  // Without a dialog the result is an empty text, not nullopt: nullopt is kept for a dialog that
  // was shown and ended with something other than 1.
  if (!dialog) return std::string();
  // Kept alive past its modal end, so that its choice can still be read.
  const std::shared_ptr<gui::Window> keep = dialog->shared_from_this();
  xbase::set(*dialog, Symbol("AUSWAHL"), xbase::Value(candidates));
  // Done after the candidates are set, so that this highlight comes last and replaces the dialog's
  // own.
  if (preselected >= 0)
    for (gui::Window* control : dialog->ownedWindows())
      if (auto* list = dynamic_cast<gui::ListBox*>(control)) list->selectItem(preselected);
  dialog->setCaption(lang::textOr(1879, ""));
  xbase::send(*dialog, Symbol("SHOWCANCEL"));
  framework::CENTERWINDOW(dialog);
  gui::messageBeep(gui::MB_ICONEXCLAMATION);
  dialog->show(gui::SW_SHOW);
  if (dialog->result() != 1) return std::nullopt;
  const xbase::Value chosen = xbase::get(*dialog, Symbol("AUSWAHL"));
  // A choice that is not a string counts as empty text.
  return chosen.isString() ? chosen.asString() : std::string();
}

}  // namespace browse
