/*
 * Runs a folder picker for a path field and reports whether the field was given a new path.
 */
#include "maintenance/folder_field.h"

#include "platform/gui/common_dialogs.h"
#include "platform/os/folders.h"
#include "platform/xbase/strings.h"

namespace maintenance {

bool pickFolderInto(gui::Window& owner, gui::Window& field, const std::string& title,
                    const std::string& start) {
  gui::FolderDialog picker(&owner, title, start);
  bool chosen = false;
  if (picker.show()) {
    std::string folder = xbase::ALLTRIM(picker.folderName);
    if (!folder.empty()) {
      if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
      field.setCaption(folder);
      chosen = true;
    }
  }
  // These two steps also run after a cancel or a blank result, when the field keeps its old text.
  os::setWorkingFolder(os::programFolder());
  field.setFocus();
  return chosen;
}

}  // namespace maintenance
