// DATADIALOG: a dialog whose controls come from a layout and may be bound to a table server, as
// a data window's are (form_binding.h): the controls lie in the dialog itself; a changed bound
// control is written into its field when it loses the focus and by COMMIT. Modal by default: its
// show() returns once it is closed.
#pragma once

#include <memory>
#include <vector>

#include "platform/gui/dialog_window.h"
#include "platform/gui/form_binding.h"
#include "platform/gui/layout.h"

namespace gui {

class DataDialog : public DialogWindow {
 public:
  // Sized and captioned by `layout` (none when null); uses `server` when given.
  explicit DataDialog(Window* owner, const LayoutSpec* layout = nullptr,
                      table::DbServer* server = nullptr, bool modal = true);
  ~DataDialog() override;
  xbase::Symbol className() const override;

  const Layout& layout() const { return layout_; }
  Layout& layout() { return layout_; }
  table::DbServer* server() const { return binding_->server(); }
  virtual bool use(table::DbServer& server) { return binding_->use(server); }
  virtual void unlink() { binding_->unlink(); }
  std::vector<Window*> controls() const { return binding_->controls(); }
  virtual void notify(int code, const xbase::Value& description = {}) {
    binding_->notify(code, description);
  }
  // COMMIT: writes the changed controls and commits the server; false when there is none.
  bool commit();

  void editFocusChange(Window& edit, bool gained) override;
  void resized() override { layout_.align(size()); }
  void destroy() override;

 private:
  std::unique_ptr<FormBinding> binding_;
  Layout layout_;
};

}  // namespace gui
