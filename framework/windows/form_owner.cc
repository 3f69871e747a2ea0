/*
 * Redirects a form surface to its data window, so that events sent by name reach the form; a
 * surface without a form remains the target itself.
 */
#include "framework/windows/form_owner.h"

#include "platform/gui/data_window.h"
#include "platform/xbase/object_model.h"

namespace framework {

gui::Window* formOwner(gui::Window* owner) {
  if (auto* surface = dynamic_cast<gui::FormSurface*>(owner))
    if (gui::DataWindow* form = surface->form()) return form;
  return owner;
}

bool sendToForm(gui::Window* owner, xbase::Symbol event) {
  gui::Window* form = formOwner(owner);
  if (!form || !xbase::hasMethod(*form, event)) return false;
  xbase::send(*form, event);
  return true;
}

}  // namespace framework
