#include "platform/gui/data_dialog.h"

namespace gui {

DataDialog::DataDialog(Window* owner, const LayoutSpec* layout, table::DbServer* server, bool modal)
    : DialogWindow(owner, modal), binding_(std::make_unique<FormBinding>(*this)) {
  if (layout) {
    layout_ = Layout(*this, *layout);
    setCaption(layout_.caption());
    setRect({0, 0, layout_.designSize().width, layout_.designSize().height});
    setMinSize(layout_.designSize());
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
