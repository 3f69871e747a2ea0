// HOVERDATADIALOG: a data dialog whose hover buttons paint themselves.
#pragma once

#include "platform/gui/data_dialog.h"

namespace framework {

class HOVERDATADIALOG : public gui::DataDialog {
 public:
  using gui::DataDialog::DataDialog;
  xbase::Symbol className() const override;
  std::int64_t dispatch(const gui::Message& m) override;
};

}  // namespace framework
