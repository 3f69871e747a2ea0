// The base of the import's page layouts: a TABWINDOW built from its layout table, with its
// controls found by name. Each page layout class is this base with its own table and class name.
#pragma once

#include <string>
#include <string_view>

#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace qsoimport {

class ImportPageVo : public framework::TABWINDOW {
 public:
  // The control of that name; null when there is none.
  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
  // The text of edit `name` as it stands; empty when there is no such edit.
  std::string editText(std::string_view name) const;
  void setEditText(std::string_view name, const std::string& text);
  // Whether the check box or radio button `name` is ticked or pressed.
  bool checked(std::string_view name) const;
  // Ticks or clears the check box `name`.
  void setChecked(std::string_view name, bool on);

 protected:
  // Builds `spec` into the page, empties the caption, names the hyperlabel after the layout
  // class and, with `enterMoves`, lets Enter move the focus on as Tab does. A `server` is bound.
  ImportPageVo(gui::Window* owner, const gui::LayoutSpec& spec, std::string_view hyperLabel,
               bool enterMoves, table::DbServer* server);
};

}  // namespace qsoimport
