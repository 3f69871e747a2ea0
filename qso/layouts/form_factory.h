// What the layout classes of this folder share in the class registry: creation by name with the
// form arguments, and one member per control named as the control.
#pragma once

#include <span>

#include "framework/windows/form_factory.h"
#include "platform/gui/desktop.h"
#include "platform/gui/layout.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"

namespace qso {

// A factory for a form layout T(owner, id, server, extra); a server argument that is no table
// server counts as none.
using framework::formFactory;

// Gives `def` a read-only member per control of `controls`, answering the live control (NIL
// once it is destroyed). REQUIRES: T has layout() returning the gui::Layout built from them.
template <class T>
void defineControlMembers(xbase::ClassDef<T>& def, std::span<const gui::ControlSpec> controls) {
  for (const gui::ControlSpec& c : controls) {
    const int id = c.id;
    def.access(c.name, [id](T& w) { return w.layout().control(id); });
  }
}

// Registers `layout` and the layout class T under `name`, derived from `base`, made with the form
// arguments and with a member per control of the layout.
template <class T>
void defineFormLayout(std::string_view name, std::string_view base, const gui::LayoutSpec& layout) {
  gui::registerLayout(layout);
  auto def = xbase::defineClass<T>(name);
  def.inherits(base).factory(formFactory<T>());
  defineControlMembers(def, layout.controls);
}

}  // namespace qso
