// VELABOUT_VO: the layout of the About box: the program's name, a line of what it is, the
// maker's lines and the OK button VX_PB, white and yellow on blue.
#pragma once

#include "platform/gui/data_dialog.h"

namespace framework {

class VELABOUT_VO : public gui::DataDialog {
 public:
  VELABOUT_VO(gui::Window* owner, table::DbServer* server = nullptr);
  xbase::Symbol className() const override;
};

}  // namespace framework
