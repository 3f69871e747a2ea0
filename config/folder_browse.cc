/*
 * Runs the folder chooser for a settings dialog and brings the result back into its edit.
 */
#include "config/folder_browse.h"

#include <memory>
#include <string>

#include "config/callbook_settings_values.h"
#include "config/dialog_values.h"
#include "platform/gui/common_dialogs.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/xbase/strings.h"

namespace config {

void browseFolderInto(gui::Window& dialog, gui::Window* edit, int titleId) {
  // Holds the dialog object while the chooser is open, so that alive() can still be asked if the
  // dialog was closed meanwhile.
  auto keep = dialog.shared_from_this();
  gui::FolderDialog chooser(&dialog, lang::text(titleId));
  if (chooser.show() && dialog.alive() && edit) {
    const std::string chosen = xbase::ALLTRIM(chooser.folderName);
    if (!chosen.empty()) setEditText(edit, storedFolder(chosen));
  }
  os::setWorkingFolder(os::programFolder());
  if (dialog.alive() && edit) edit->setFocus();
}

}  // namespace config
