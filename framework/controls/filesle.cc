/*
 * Runs the file dialog inside the field's double-click and copies a confirmed path into both the
 * field's value and its shown text.
 */
#include "framework/controls/filesle.h"

#include "platform/gui/common_dialogs.h"

namespace framework {

FILESLE::FILESLE(gui::Window* owner, int id, std::uint32_t style) : RIGHTSLE(owner, id, style) {}

xbase::Symbol FILESLE::className() const {
  static const xbase::Symbol name("FILESLE");
  return name;
}

void FILESLE::SHOWFILEDIALOG() {
  // Keeps the object in memory while the dialog runs; the window itself may still be destroyed,
  // hence the alive() checks afterwards.
  auto self = shared_from_this();
  gui::FileDialog dialog(owner(), dialogType_ != 1, STITLE);
  const std::string current = currentText();
  dialog.fileName = current;
  if (!XFILTER.empty())
    dialog.filters.push_back({XFILTER, XFILTERDESC});
  else
    dialog.filters.push_back({"*.*", "All Files"});
  // A filled field needs no folder, as its text already went in as fileName.
  if (!SINITDIR.empty() && current.empty()) dialog.initialFolder = SINITDIR;
  if (dialog.show() && !dialog.fileName.empty() && alive()) {
    setValue(xbase::Value(dialog.fileName));
    setTextValue(dialog.fileName);
  }
  if (alive()) setFocus();
}

std::int64_t FILESLE::dispatch(const gui::Message& m) {
  if (m.msg == gui::WM_LBUTTONDBLCLK) {
    SHOWFILEDIALOG();
    return 1;
  }
  return RIGHTSLE::dispatch(m);
}

}  // namespace framework
