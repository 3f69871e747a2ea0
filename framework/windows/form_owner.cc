#include "framework/windows/form_owner.h"

#include "platform/gui/data_window.h"

namespace framework {

gui::Window* formOwner(gui::Window* owner) {
  if (auto* surface = dynamic_cast<gui::FormSurface*>(owner))
    if (gui::DataWindow* form = surface->form()) return form;
  return owner;
}

}  // namespace framework
