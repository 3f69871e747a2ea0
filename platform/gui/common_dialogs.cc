/*
 * Builds the dialog objects and hands them, like help and print requests, to the host, which does
 * the actual work. A constructor fixes the kind and stores the start values; the caller sets
 * further fields before show() and reads the answer from the same object afterwards.
 */
#include "platform/gui/common_dialogs.h"

#include "platform/gui/host.h"
#include "platform/gui/window.h"

namespace gui {

// The owner is kept as a handle, so the dialog holds no pointer to the window; a null owner
// becomes kNoHandle.
CommonDialog::CommonDialog(Kind kind, Window* owner, std::string caption)
    : kind_(kind), owner_(owner ? owner->handle() : kNoHandle), caption_(std::move(caption)) {}

bool CommonDialog::show() {
  return host().runCommonDialog(*this);
}

std::string kindName(CommonDialog::Kind kind) {
  switch (kind) {
    case CommonDialog::Kind::kOpenFile:
      return "file open dialog";
    case CommonDialog::Kind::kSaveFile:
      return "file save dialog";
    case CommonDialog::Kind::kFolder:
      return "folder dialog";
    case CommonDialog::Kind::kColor:
      return "colour dialog";
    case CommonDialog::Kind::kFont:
      return "font dialog";
    case CommonDialog::Kind::kPrint:
      return "print dialog";
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above; a new
  // kind without a case would get this name.
  return "dialog";
}

FileDialog::FileDialog(Window* owner, bool save, std::string caption)
    : CommonDialog(save ? Kind::kSaveFile : Kind::kOpenFile, owner, std::move(caption)) {}

FolderDialog::FolderDialog(Window* owner, std::string title, std::string start)
    : CommonDialog(Kind::kFolder, owner, std::move(title)), folderName(std::move(start)) {}

ColorDialog::ColorDialog(Window* owner, std::uint32_t start)
    : CommonDialog(Kind::kColor, owner, {}), color(start) {}

FontDialog::FontDialog(Window* owner, FontChoice start)
    : CommonDialog(Kind::kFont, owner, {}), font(std::move(start)) {}

PrintDialog::PrintDialog(Window* owner) : CommonDialog(Kind::kPrint, owner, {}) {}

void showHelp(const HelpRequest& request) {
  host().showHelp(request);
}

void printWindow(Window& w) {
  host().printWindow(w);
}

}  // namespace gui
