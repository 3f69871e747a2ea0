#include "platform/gui/data_dialog.h"

#include "platform/gui/data_window.h"

namespace gui {

DataDialog::DataDialog(Window* owner, const LayoutSpec* layout, table::DbServer* server, bool modal)
    : DialogWindow(owner, modal), binding_(std::make_unique<FormBinding>(*this)) {
  if (layout) {
    layout_ = Layout(*this, *layout);
    fitToLayout(*this, layout_);
  }
  if (server) use(*server);
}

DataDialog::~DataDialog() = default;

xbase::Symbol DataDialog::className() const {
  static const xbase::Symbol name("DATADIALOG");
  return name;
}

bool DataDialog::commit() {
  table::DbServer* s = server();
  if (!s) return false;
  binding_->writeChanged();
  return s->commit();
}

void DataDialog::editFocusChange(Window& edit, bool gained) {
  if (!gained && edit.alive() && linkedServerOf(edit)) writeControl(edit);
}

void DataDialog::destroy() {
  if (alive()) binding_->unlink();
  DialogWindow::destroy();
}

}  // namespace gui
