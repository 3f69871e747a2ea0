// The layouts of the two dialogs of the saved searches: LS_DEFINITIONS_VO, the list of saved
// definitions with End, Copy and Delete (Copy and Delete disabled), and LS_SEARCHNAME_VO, the name
// under which the form is saved. No behaviour; both modal data dialogs.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace logsearch {

const gui::LayoutSpec& definitionsLayout();
const gui::LayoutSpec& searchNameLayout();

class LS_DEFINITIONS_VO : public gui::DataDialog {
 public:
  explicit LS_DEFINITIONS_VO(gui::Window* owner, table::DbServer* server = nullptr);
  xbase::Symbol className() const override;
  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
};

class LS_SEARCHNAME_VO : public gui::DataDialog {
 public:
  explicit LS_SEARCHNAME_VO(gui::Window* owner, table::DbServer* server = nullptr);
  xbase::Symbol className() const override;
  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
};

}  // namespace logsearch
