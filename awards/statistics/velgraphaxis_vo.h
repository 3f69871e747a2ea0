// VELGRAPHAXIS_VO: the layout of the distance-class dialog: 17 numbered five-digit fields in two
// columns, the open class "18" below them and OK. Modeless. Reactions belong to VELGRAPHAXIS.
#pragma once

#include <string>

#include "platform/gui/data_dialog.h"
#include "platform/gui/edit.h"

namespace awards::statistics {

class VELGRAPHAXIS_VO : public gui::DataDialog {
 public:
  explicit VELGRAPHAXIS_VO(gui::Window* owner, table::DbServer* server = nullptr);
  xbase::Symbol className() const override;

  // The control of that name; null when there is none.
  gui::Window* control(const std::string& name) const {
    return layout().control(xbase::Symbol(name));
  }
  // Field k (1 to 17); null outside.
  gui::Edit* field(int k) const;
};

}  // namespace awards::statistics
