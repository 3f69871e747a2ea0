/*
 * Runs the folder dialog inside the field's double-click, then stores a confirmed folder as value,
 * shown text and next start folder.
 */
#include "framework/controls/foldersle.h"

#include "platform/gui/common_dialogs.h"
#include "platform/xbase/strings.h"

namespace framework {

FOLDERSLE::FOLDERSLE(gui::Window* owner, int id, std::uint32_t style)
    : RIGHTSLE(owner, id, style) {}

xbase::Symbol FOLDERSLE::className() const {
  static const xbase::Symbol name("FOLDERSLE");
  return name;
}

void FOLDERSLE::SHOWFOLDERDIALOG() {
  // Holds the object during the dialog, whose end may find the window destroyed.
  auto self = shared_from_this();
  // Outer blanks are dropped, so a field holding only spaces counts as empty and starts at "/".
  const std::string text = xbase::ALLTRIM(textValue());
  // An empty field starts at the root of the file system, which has no drives here.
  XSTARTFOLDER = text.empty() ? std::string("/") : text;
  gui::FolderDialog dialog(owner(), XTITLE, xbase::ALLTRIM(XSTARTFOLDER));
  if (dialog.show() && !dialog.folderName.empty() && alive()) {
    setValue(xbase::Value(dialog.folderName));
    setTextValue(dialog.folderName);
    XSTARTFOLDER = dialog.folderName;
  }
  if (alive()) setFocus();
}

std::int64_t FOLDERSLE::dispatch(const gui::Message& m) {
  if (m.msg == gui::WM_LBUTTONDBLCLK) {
    SHOWFOLDERDIALOG();
    return 1;
  }
  return RIGHTSLE::dispatch(m);
}

}  // namespace framework
