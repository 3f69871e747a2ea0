// The row vocabulary the import's layout tables share (fonts, edits, labels, frames) and the
// registration of a layout class: creation by name with the form arguments and one read-only
// member per control, named as the control.
#pragma once

#include <span>
#include <string_view>

#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/layout.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"

namespace qsoimport {

using gui::control_rows::kBoldFont;
using gui::control_rows::kDialogFont;

// An SLEBACKGROUND edit: a tab stop that scrolls as the text grows.
constexpr gui::ControlSpec edit(std::string_view name, int id, gui::Rect dlu, int limit,
                                std::string_view picture, std::string_view tooltip) {
  return gui::control_rows::edit("SLEBACKGROUND", name, id, dlu,
                                 {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
                                  .picture = picture,
                                  .textLimit = limit,
                                  .tooltip = tooltip});
}

// A VXFIXEDTEXT label in the dialog font unless `font` says otherwise.
constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption, std::uint32_t align = gui::SS_LEFT,
                                 gui::FontSpec font = {}) {
  return gui::control_rows::control("VXFIXEDTEXT", name, id, dlu, textId, caption,
                                    {.style = align, .font = font});
}

// A drop-down list without an edit part whose scroll bar stays, disabled, when the list is
// short; `dlu` gives the dropped-down height.
constexpr gui::ControlSpec combo(std::string_view name, int id, gui::Rect dlu,
                                 std::string_view tooltip) {
  return gui::control_rows::comboBox(name, id, dlu,
                                     {.style = gui::WS_TABSTOP | gui::WS_VSCROLL |
                                               gui::CBS_DROPDOWNLIST | gui::CBS_DISABLENOSCROLL,
                                      .tooltip = tooltip});
}

// A group box; `group` starts a group.
constexpr gui::ControlSpec frame(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption, bool bold, bool group = true) {
  return gui::control_rows::groupBox(
      name, id, dlu, textId, caption,
      {.style = group ? gui::WS_GROUP : 0u, .font = bold ? kBoldFont : gui::FontSpec{}});
}

// The factory of class T(owner, id, server, extra) for creation by name; a server argument that
// is no table server counts as none.
template <class T>
auto importFactory() {
  return [](gui::Window* owner, xbase::Value id, xbase::Value server, xbase::Value extra) {
    auto* db = server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject()) : nullptr;
    return gui::create<T>(owner, id.isNumber() ? int(id.asNumber()) : 0, db, std::move(extra))
        .get();
  };
}

// Registers `layout` and the layout class T under `name`, derived from `base`, with a member
// per control of the layout.
template <class T>
void defineImportLayout(std::string_view name, std::string_view base,
                        const gui::LayoutSpec& layout) {
  gui::registerLayout(layout);
  auto def = xbase::defineClass<T>(name);
  def.inherits(base).factory(importFactory<T>());
  for (const gui::ControlSpec& c : layout.controls) {
    const int id = c.id;
    def.access(c.name, [id](T& w) { return w.layout().control(id); });
  }
}

}  // namespace qsoimport
